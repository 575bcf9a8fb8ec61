# The waiting overlay: a dim veil with a spinning ring, above every other screen.
from uikit import *

write("WaitingScreen", screen("WaitingScreen", {"type": "WaitingScreen", "screenType": "WaitingScreen"}, [
    dim(),
    node("Spinner", [rect((0, 0), (180, 180)), image(P["WHITE"], "ring"),
                     {"type": "TweenAnimation", "kind": "LocalRotate", "to": [0, 0, -360], "relative": True,
                      "duration": 1.2, "ease": "Linear", "loops": -1, "autoPlay": True}]),
]))
