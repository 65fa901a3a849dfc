"""The real-window road: the program as built, in an X window with the accessibility bus and
Orca, driven without a pointer, once by keys and once by accessibility actions, at 1280x800 and
at 400 wide. Every check that fails is collected; the run fails at the end if any did, and each
step leaves a picture and Orca's transcript in the output folder."""

import argparse
import json
import os
import subprocess
import sys
import time
import warnings

from atspi_kit import Atspi, OrcaTranscript, RoadFailure, pump
from checks import Checks
from program import Program
from steps import TEXT_SIZES, Road

# The bindings mark some interface getters deprecated in favour of names this version lacks.
warnings.simplefilter("ignore", DeprecationWarning)

OUT = os.environ["ROAD_OUT"]
BUILD = os.environ["ROAD_BUILD"]


def pointer_location():
    out = subprocess.run(["xdotool", "getmouselocation"], capture_output=True, text=True, check=True)
    return out.stdout.split(" screen:")[0]


def pointer_guard():
    """A button of the pointer pressed anywhere fails the road, and so does a pointer that moved:
    the road never uses it."""
    seen = []

    def on_event(event):
        seen.append(event.type)

    listener = Atspi.EventListener.new(on_event)
    listener.register("mouse:button")
    return listener, seen


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--width", type=int, action="append", help="window widths (default 1280 and 400)")
    parser.add_argument("--mode", action="append", choices=["keys", "actions"])
    parser.add_argument("--text-size", type=int, default=100, choices=TEXT_SIZES,
                        help="the text size the road sets with the program's keys first")
    args = parser.parse_args()
    # ROAD_LOOK (set for the session, which starts a portal for it): the scheme the desktop asks.
    dark = "dark" in os.environ.get("ROAD_LOOK", "")
    widths = args.width or [1280, 400]
    modes = args.mode or ["keys", "actions"]

    orca = OrcaTranscript(os.path.join(OUT, "orca-transcript.log"))
    orca.wait_said("that it runs", lambda line: "Screen reader on" in line, deadline=30)
    listener, pointer_events = pointer_guard()
    pointer_at_start = pointer_location()

    started = time.monotonic()
    failures = []
    for width in widths:
        for mode in modes:
            label = f"{mode}-{width}" + ("-dark" if dark else "") + (f"-{args.text_size}" if args.text_size != 100 else "")
            height = 800
            checks = Checks(label, OUT, orca)
            program = Program(BUILD, width, height, os.path.join(OUT, f"program-{label}.log"))
            checks.attach(program)
            try:
                Road(program, checks, mode, dark=dark, text_size=args.text_size).walk()
            except RoadFailure as failure:
                checks.fail(f"the road stopped: {failure}")
                if program.process.poll() is None:
                    checks.step("where the road stopped")
            finally:
                try:
                    program.stop()
                except RoadFailure as failure:
                    checks.fail(str(failure))
            failures += checks.failures
            print(f"road {label}: {len(checks.failures)} failures, {checks.steps} steps", flush=True)
    pump()
    if pointer_events:
        failures.append(f"pointer buttons were pressed: {sorted(set(pointer_events))}")
    if pointer_location() != pointer_at_start:
        failures.append(f"the pointer moved from {pointer_at_start} to {pointer_location()}")
    listener.deregister("mouse:button")
    # The window's root is no place for the focus to rest, nor to pass through where the
    # student hears it: after a dialog, sheet or menu, the focus is back on a control.
    said = orca.said_all_along()
    # The program's window is named as it comes up, before anything is pressed in it: a window
    # shown before its page, and activated so, went unnamed.
    came_up = said[:3]
    if not any(line.endswith(" frame.") for line in came_up):
        failures.append(f"Orca did not name the window as it came up; it said {came_up}")
    rooted = [i for i, line in enumerate(said) if "layered pane" in line]
    if rooted:
        first = rooted[0]
        failures.append(f"Orca named the window's nameless root {len(rooted)} times, first after "
                        f"{said[max(0, first - 2):first]}")

    with open(os.path.join(OUT, "failures.json"), "w", encoding="utf-8") as f:
        json.dump(failures, f, indent=1, ensure_ascii=False)
    print(f"road: {time.monotonic() - started:.0f} s; pictures and transcript in {OUT}")
    for failure in failures:
        print(f"FAIL {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
