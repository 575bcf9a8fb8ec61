// hf-room-preview draws one room as the game lays it out (the room from the origin, the finish room
// with its three boxes after it, the level title over the start) through the game's standard
// camera, and writes the picture to a PNG file. Needs a display (run it under xvfb-run -a).
//   hf-room-preview ROOM OUT.png [CAMERA_X] [FINISH_BOX]
// ROOM is a template path such as rooms/Bethroom_1.json; CAMERA_X defaults to the room's spawn
// point + 1.6, FINISH_BOX to rooms/finish/FinishBox_Bethroom.json.

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "engine/window/Window.h"
#include "game/GameSetup.h"
#include "game/levels/LevelDef.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

using namespace engine;

// Exits with 0 when the picture was written, 1 when the window, the room or the picture failed,
// and 2 when arguments are missing.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: hf-room-preview ROOM OUT.png [CAMERA_X] [FINISH_BOX]\n";
        return 2;
    }
    const std::string roomPath = argv[1], out = argv[2];
    const std::string boxPath = argc > 4 ? argv[4] : "rooms/finish/FinishBox_Bethroom.json";

    const std::string data = (std::filesystem::temp_directory_path() / "hf-room-preview").string();
    std::filesystem::create_directories(data);
    std::unique_ptr<Prefs> prefs = Prefs::Open(data);
    // The global is a plain pointer to an object owned here, so it is cleared at the end before
    // `prefs` goes out of scope.
    Prefs::SetGlobal(prefs.get());

    std::string error;
    WindowOptions wo;
    std::unique_ptr<Window> window = Window::Create(wo, &error);
    // The renderer is tried only once there is a window, and both steps share one error text for
    // the message below.
    std::unique_ptr<RenderSystem> renderer =
        window ? RenderSystem::CreateOpenGl(RenderOptions{}, &error) : nullptr;
    if (!window || !renderer) {
        std::cerr << "no window: " << error << "\n";
        return 1;
    }
    int code = 0;
    {
        // This inner scope makes the world and the physics end before the renderer and the window
        // are released after it.
        TemplateLibrary templates;
        World world(&templates);
        // Comes before the first Instantiate, since templates name their components by type.
        game::RegisterGameComponents();
        PhysicsWorld physics;
        world.AddModule(&physics);
        world.AddModule(renderer.get());

        GameObject* room = world.Instantiate(roomPath);
        // The start and end points come from LevelDef, so a template without one is refused just
        // like one that cannot be built.
        game::LevelDef* def = room ? room->GetComponent<game::LevelDef>() : nullptr;
        if (!def) {
            std::cerr << "cannot build " << roomPath << "\n";
            code = 1;
        } else {
            const glm::vec3 end = def->EndPointPos();
            GameObject* finish = world.Instantiate("rooms/FinishRoom.json");
            if (finish) finish->transform().SetPosition(end);
            // The boxes stand 1.5 apart from the room's end point: with the end at x = 20 they are
            // at 21.5, 23 and 24.5, and the finish title goes to 23, over the middle one. A
            // template that cannot be built is left out of the picture.
            for (float dx : {1.5f, 3.0f, 4.5f})
                if (GameObject* box = world.Instantiate(boxPath))
                    box->transform().SetPosition(end + glm::vec3(dx, 0, 0));
            if (GameObject* t = world.Instantiate("rooms/FinishTitle.json"))
                t->transform().SetPosition(
                    end + glm::vec3(3.0f, t->transform().Position().y, t->transform().Position().z));
            const glm::vec3 spawn = def->SpawnPointPos();
            // Only x is set from the room; height and depth stay as the title's template has them.
            if (GameObject* title = world.Instantiate("rooms/LevelTitle.json"))
                title->transform().SetPosition(
                    {spawn.x + 1, title->transform().Position().y, title->transform().Position().z});
            if (GameObject* bottle = world.Instantiate("bottles/PlayerBottle.json"))
                bottle->transform().SetPosition(spawn + glm::vec3(0, 0.5f, 0));

            // The game's standard camera: 2.2 ahead of the bottle, 3.9 up, 11.5 back, 10 degrees down.
            const float camX = argc > 3 ? std::strtof(argv[3], nullptr) : spawn.x + 2.2f;
            GameObject* cam = world.CreateObject("Camera");
            // A CAMERA_X from the command line is a position in the room, not a distance from the
            // spawn point.
            cam->transform().SetPosition({camX, 3.9f, -11.5f});
            cam->transform().SetLocalRotation(Transform::EulerToQuat({10, 0, 0}));
            auto* camera = cam->AddComponent<Camera>();
            camera->backgroundColor = {0.56f, 0.82f, 1.0f, 1.0f};
            camera->backgroundColorBottom = {1.0f, 0.95f, 0.84f, 1.0f};
            GameObject* sun = world.CreateObject("Sun");
            sun->transform().SetLocalRotation(Transform::EulerToQuat({48, -28, 0}));
            sun->AddComponent<Light>()->intensity = 1.05f;

            bool written = false;
            // Subscribed before the request so that the result cannot be missed; it ends the loop
            // below and sets the exit code.
            renderer->ScreenshotWritten.Add([&](const std::string&, bool ok) {
                written = true;
                code = ok ? 0 : 1;
            });
            renderer->RequestScreenshot(out, 3);
            // Gives up after 30 frames. Every frame advances by the same fixed time, so the state
            // of the scene does not depend on how fast the machine draws.
            for (int i = 0; i < 30 && !written; ++i) {
                window->PumpEvents();
                world.Frame(Time::VIRTUAL_FRAME_SECONDS);
                window->Present();
            }
            // Without an answer from the renderer the code would still be 0, so silence is turned
            // into a failure.
            if (!written) code = 1;
        }
        // `physics` is declared after `world` and is therefore destroyed first, so the modules are
        // taken out while both still exist.
        world.Quit();
        world.RemoveModule(renderer.get());
        world.RemoveModule(&physics);
    }
    // The renderer draws through the window's OpenGL context, so it goes first.
    renderer.reset();
    window.reset();
    Prefs::SetGlobal(nullptr);
    return code;
}
