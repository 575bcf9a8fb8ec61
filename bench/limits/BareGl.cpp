// hf-bare-gl: the floor under the game's own numbers, for bench_limits to print beside them. A bare
// SDL2 + OpenGL 3.3 program with nothing of the engine in it:
//
//   hf-bare-gl --size WxH --first-frame
//       opens the window, clears it, presents one frame, prints "first frame" and exits (launch
//       to a first frame of a bare window);
//   hf-bare-gl --size WxH --scene FILE [--frames N]
//       draws the meshes of FILE (a view of a level written by bench_limits) with one flat,
//       vertex-lit shader, N frames (default 300) after a few to settle, and prints
//       "frame time ms p50 A p95 B p99 C, draw calls D, triangles T".
//
// FILE, little-endian: "HFVIEW1\n"; view-projection (16 floats, column-major); mesh count; each
// mesh: vertex count, (position, normal) per vertex as 6 floats, index count, the indices (u32);
// draw count; each draw: mesh index (u32), model matrix (16 floats), colour (4 floats).

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The whole scene file in memory. Draws name their mesh by index, so many draws can share one
// mesh; LoadView guarantees that each index is in range, and main relies on that without checking
// again.
struct View {
    float viewProj[16];
    struct Mesh {
        std::vector<float> vertices;  // position, normal
        std::vector<uint32_t> indices;
    };
    struct Draw {
        uint32_t mesh;
        float model[16];
        float color[4];
    };
    std::vector<Mesh> meshes;
    std::vector<Draw> draws;
};

// Copies raw bytes straight into the objects, so T must be a plain type and the host must be
// little-endian like the file. The result is true only if all the bytes asked for arrived; a count
// of zero succeeds on a good stream, so an empty mesh still loads.
template <typename T>
bool Read(std::ifstream& in, T* out, size_t count = 1) {
    return bool(in.read(reinterpret_cast<char*>(out), std::streamsize(sizeof(T) * count)));
}

// Reads the sections strictly in file order and gives up at the first short read. On false the
// view may be partly filled, so the caller must not use it; main exits in that case.
bool LoadView(const char* path, View& view) {
    std::ifstream in(path, std::ios::binary);
    char magic[8];
    // The eight bytes have no terminating zero, hence memcmp with an explicit length rather than a
    // string compare.
    if (!in || !Read(in, magic, 8) || std::memcmp(magic, "HFVIEW1\n", 8) != 0) return false;
    uint32_t n = 0;
    if (!Read(in, view.viewProj, 16) || !Read(in, &n)) return false;
    view.meshes.resize(n);
    for (View::Mesh& m : view.meshes) {
        // Used twice: first for the number of vertices, then for the number of indices. A quad
        // with 4 vertices and 6 indices gives 24 floats and then 6 integers.
        uint32_t count = 0;
        if (!Read(in, &count)) return false;
        m.vertices.resize(size_t(count) * 6);
        if (!Read(in, m.vertices.data(), m.vertices.size()) || !Read(in, &count)) return false;
        m.indices.resize(count);
        if (!Read(in, m.indices.data(), m.indices.size())) return false;
    }
    if (!Read(in, &n)) return false;
    view.draws.resize(n);
    for (View::Draw& d : view.draws)
        if (!Read(in, &d.mesh) || !Read(in, d.model, 16) || !Read(in, d.color, 4) ||
            d.mesh >= view.meshes.size())
            return false;
    return true;
}

// Lighting is worked out per vertex: a face turned away from the light keeps 0.45 of its colour,
// and one facing it squarely gets 0.45 + 0.55 = 1.0. Only the rgb part of the colour is used.
const char* VERTEX = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
uniform mat4 u_viewProj;
uniform mat4 u_model;
uniform vec4 u_color;
out vec3 v_color;
void main() {
    vec3 n = normalize(mat3(u_model) * a_normal);
    v_color = u_color.rgb * (0.45 + 0.55 * max(dot(n, normalize(vec3(0.4, 0.8, -0.3))), 0.0));
    gl_Position = u_viewProj * u_model * vec4(a_position, 1.0);
}
)";
const char* FRAGMENT = R"(#version 330 core
in vec3 v_color;
out vec4 o_color;
void main() { o_color = vec4(v_color, 1.0); }
)";

// Compile results are not queried one by one: a shader that failed to compile also makes the link
// fail, so the link status covers all three steps. Returns 0 on failure, which is never a valid
// program name.
GLuint Program() {
    auto shader = [](GLenum type, const char* source) {
        GLuint s = glCreateShader(type);
        glShaderSource(s, 1, &source, nullptr);
        glCompileShader(s);
        return s;
    };
    GLuint p = glCreateProgram();
    GLuint v = shader(GL_VERTEX_SHADER, VERTEX), f = shader(GL_FRAGMENT_SHADER, FRAGMENT);
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Deleting an attached shader only marks it; it lives on until the program lets go of it.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    return ok ? p : 0;
}

// Nearest-rank percentile. With 300 samples and q = 0.5 the rank is 150, so the result is v[149]
// after sorting. The vector is taken by value so that sorting leaves the caller's samples in frame
// order. It must not be empty.
double Rank(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    const size_t r = size_t(std::ceil(q * double(v.size())));
    return v[std::clamp<size_t>(r, 1, v.size()) - 1];
}

// Returns the exit code so that main can report and leave in one statement; stderr keeps the
// message apart from the result line on stdout.
int Fail(const std::string& message) {
    std::fprintf(stderr, "hf-bare-gl: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    int width = 540, height = 960, frames = 300;
    bool firstFrame = false;
    const char* scenePath = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option that is missing its value fails the i + 1 test, falls through to the last
        // branch and is reported as unknown.
        if (a == "--size" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2) return Fail("--size needs WxH");
        } else if (a == "--first-frame") {
            firstFrame = true;
        } else if (a == "--scene" && i + 1 < argc) {
            scenePath = argv[++i];
        } else if (a == "--frames" && i + 1 < argc) {
            // atoi gives 0 for text that is not a number, which becomes 1 here; Rank needs at
            // least one sample.
            frames = std::max(1, std::atoi(argv[++i]));
        } else {
            return Fail("unknown option " + a);
        }
    }
    View view;
    // Loaded before SDL starts, so an unreadable file ends the run without opening a window and
    // file reading stays out of the frame times.
    if (scenePath && !LoadView(scenePath, view))
        return Fail(std::string("cannot read the view ") + scenePath);

    if (SDL_Init(SDL_INIT_VIDEO) != 0) return Fail(SDL_GetError());
    // SDL applies these attributes when the window and context are created, so they have to be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!window) return Fail(SDL_GetError());
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return Fail(SDL_GetError());
    // Asks for no wait on the display's refresh; with it, frame times would settle at the refresh
    // interval instead of showing the cost of the work.
    SDL_GL_SetSwapInterval(0);
    int drawableW = width, drawableH = height;
    SDL_GL_GetDrawableSize(window, &drawableW, &drawableH);
    glViewport(0, 0, drawableW, drawableH);

    // Takes events off the queue and discards them, which keeps the window responsive. A request
    // to close it is dropped too, so a run goes on to its last frame.
    auto pump = [] {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
    };
    if (firstFrame) {
        pump();
        glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        // Waits until the GL commands have completed, so the line below is not printed while the
        // frame is still queued. The flush then matters when stdout is a pipe, where the text
        // would otherwise sit in the buffer.
        glFinish();
        std::printf("first frame\n");
        std::fflush(stdout);
    } else {
        const GLuint program = Program();
        if (!program) return Fail("the flat shader does not build");
        const GLint uViewProj = glGetUniformLocation(program, "u_viewProj");
        const GLint uModel = glGetUniformLocation(program, "u_model");
        const GLint uColor = glGetUniformLocation(program, "u_color");
        struct Gpu {
            GLuint vao, vbo, ibo;
            GLsizei count;
        };
        // Filled in the order of view.meshes, so a draw's mesh index is valid for both lists.
        std::vector<Gpu> gpu;
        for (const View::Mesh& m : view.meshes) {
            Gpu g{};
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
            glBindVertexArray(g.vao);
            glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m.vertices.size() * sizeof(float)), m.vertices.data(),
                         GL_STATIC_DRAW);
            // The vertex array records the index buffer bound while it is active, so this must
            // follow glBindVertexArray; the draw loop then binds only the vertex array.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m.indices.size() * sizeof(uint32_t)),
                         m.indices.data(), GL_STATIC_DRAW);
            // Each vertex takes 24 bytes, with the position at byte 0 and the normal at byte 12,
            // matching locations 0 and 1 in the vertex shader.
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                                  reinterpret_cast<void*>(3 * sizeof(float)));
            glEnableVertexAttribArray(0);
            glEnableVertexAttribArray(1);
            g.count = GLsizei(m.indices.size());
            gpu.push_back(g);
        }
        glUseProgram(program);
        // Uniforms go to the program in use, so this follows glUseProgram. The camera is fixed, so
        // once is enough, and GL_FALSE fits the column-major order of the file.
        glUniformMatrix4fv(uViewProj, 1, GL_FALSE, view.viewProj);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        glClearColor(0.6f, 0.75f, 0.9f, 1.0f);
        int64_t triangles = 0;
        for (const View::Draw& d : view.draws) triangles += gpu[d.mesh].count / 3;
        std::vector<double> ms;
        auto last = std::chrono::steady_clock::now();
        // The first 10 frames are drawn but not recorded: the default of 300 draws 310 and keeps
        // 300 samples.
        for (int f = 0; f < frames + 10; ++f) {
            pump();
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            for (const View::Draw& d : view.draws) {
                const float* m = d.model;
                // The same winding rule as the game: a mirroring model matrix turns faces around.
                const float det = m[0] * (m[5] * m[10] - m[9] * m[6]) - m[4] * (m[1] * m[10] - m[9] * m[2]) +
                                  m[8] * (m[1] * m[6] - m[5] * m[2]);
                // The determinant of the upper 3x3 part is negative when the matrix mirrors.
                // Identity gives 1 and clockwise fronts; a scale of -1 along x gives -1 and
                // counter-clockwise ones. Without the switch, culling would remove the wrong side
                // of mirrored meshes.
                glFrontFace(det < 0.0f ? GL_CCW : GL_CW);
                glUniformMatrix4fv(uModel, 1, GL_FALSE, d.model);
                glUniform4fv(uColor, 1, d.color);
                glBindVertexArray(gpu[d.mesh].vao);
                glDrawElements(GL_TRIANGLES, gpu[d.mesh].count, GL_UNSIGNED_INT, nullptr);
            }
            SDL_GL_SwapWindow(window);
            const auto now = std::chrono::steady_clock::now();
            if (f >= 10) ms.push_back(std::chrono::duration<double, std::milli>(now - last).count());
            // Updated in the settling frames as well, so the first recorded sample spans one
            // frame, from the end of one swap to the end of the next.
            last = now;
        }
        std::printf("frame time ms p50 %.2f p95 %.2f p99 %.2f, draw calls %zu, triangles %lld\n",
                    Rank(ms, 0.5), Rank(ms, 0.95), Rank(ms, 0.99), view.draws.size(),
                    static_cast<long long>(triangles));
        std::fflush(stdout);
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
