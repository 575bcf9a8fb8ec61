#!/bin/bash
# Pictures of the levels as a player sees them, 540x960, into OUT_DIR:
#   room-<Room>-start.png   every prepared room at its start (the main menu over the level)
#   room-<Room>-mid.png     the same level about half way through, played by the bot
#   composite-<type>.png    the first composite level of each room type at its start
#   vip-<Room>.png          the second bathroom level through the VIP camera
#   result-<done|fail>-<language>.png  the level-complete and level-failed screens, in English
#                           and in Russian
#   tools/levelcheck/level-screenshots.sh [HOUSEFLIP [OUT_DIR]]
# Which progress level plays which room is not written here: a headless bot run from the first
# level lists each level's room type and how long the bot took (the k-th level of a type plays its
# k-th prepared room, then its composite levels begin), so the pictures follow the room order of
# the build they are taken with. Needs a display: run it under Xvfb
# (xvfb-run -s "-screen 0 1080x1920x24" tools/levelcheck/level-screenshots.sh).
set -euo pipefail
game=${1:-build/houseflip}
out=${2:-docs/screenshots/levels}
here=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# Frames from launch until the bot's first tap of a level starts it (the loading screen and the
# main menu): the mid-level picture comes this many frames plus half the level's play later.
MENU_FRAMES=${MENU_FRAMES:-40}
START_FRAMES=30  # the level is built and the bottle stands still (it hops in the menu after 1 s)

# The prepared rooms per room type, in order, from the layout files.
declare -A prepared=()
for f in "$here"/assets/layouts/rooms/*.json; do
  name=$(basename "$f" .json)
  type=${name%_*}
  prepared[$type]=$(( ${prepared[$type]:-0} + 1 ))
done
total=0
for type in "${!prepared[@]}"; do total=$(( total + prepared[$type] )); done

# The room order: one bot run from the first level until every prepared room and the first
# composite level of every type has been played ("level N TYPE won taps T seconds S").
levels=$(( total * 2 + 14 ))
"$game" --headless --autoplay "$levels" --seed 1 --data-dir "$data/order" 2>/dev/null \
  | awk '$1 == "level" && $4 == "won" { print $2, $3, $8 }' | sort -n -u -k1,1 > "$data/order.txt"

# One saved game with only the progress level, the VIP switch and the privacy choices made (so
# neither the consent screen nor its banner covers the level); everything else starts fresh.
save() {
  rm -rf "$1" && mkdir -p "$1"
  printf '{"floats":{},"ints":{},"strings":{"NSGameData.GameData_save_v001":"{\\"progressLvl\\":%d,\\"VipEnabled\\":%s,\\"GDPRShown\\":true,\\"AdsAllowed\\":true,\\"AnaliticsAllowed\\":true}"}}\n' \
    "$2" "$3" > "$1/prefs.json"
}
shoot() {  # file, progress level, VIP, frames, other flags...
  local file=$1 progress=$2 vip=$3 frames=$4
  shift 4
  save "$data/shot" "$progress" "$vip"
  "$game" --size 540x960 --seed 1 --data-dir "$data/shot" --screenshot "$out/$file" \
    --after-frames "$frames" "$@" > /dev/null 2>&1 || echo "failed: $file" >&2
  echo "$out/$file"
}

declare -A seen=()
composites=0
while read -r progress type seconds; do
  k=$(( ${seen[$type]:-0} + 1 ))
  seen[$type]=$k
  if (( k <= ${prepared[$type]:-0} )); then
    room="${type}_$k"
    shoot "room-$room-start.png" "$progress" false "$START_FRAMES"
    mid=$(awk -v s="$seconds" -v m="$MENU_FRAMES" 'BEGIN { printf "%d", m + s * 30 }')
    shoot "room-$room-mid.png" "$progress" false "$mid" --autoplay 1
    [[ $room == Bethroom_2 ]] && shoot "vip-$room.png" "$progress" true "$START_FRAMES"
  elif (( k == ${prepared[$type]:-0} + 1 )); then
    shoot "composite-${type,,}.png" "$progress" false "$START_FRAMES"
    composites=$(( composites + 1 ))
  fi
done < "$data/order.txt"

for type in "${!prepared[@]}"; do
  (( ${seen[$type]:-0} >= prepared[$type] )) || echo "not reached by the bot run: rooms of $type" >&2
done
(( composites == ${#prepared[@]} )) || echo "composite levels shot: $composites of ${#prepared[@]}" >&2

# The result screens in English and in Russian: level complete as the bot's win of the first
# level brings it up (shortly after the bottle lands in a finish box, before the bot taps it
# away), level failed opened over the first level's menu.
first=$(awk '$1 == 0 { print $3 }' "$data/order.txt")
done_frame=$(awk -v s="${first:-5}" -v m="$MENU_FRAMES" 'BEGIN { printf "%d", m + s * 60 + 40 }')
for language in en ru; do
  LANGUAGE=$language shoot "result-done-$language.png" 0 false "$done_frame" --autoplay 2
  LANGUAGE=$language shoot "result-fail-$language.png" 0 false 60 --open-screen LevelFailScreen
done
