"""The program as built, in a real X window: started, sized, given the keyboard focus the way a
window manager would, read through the accessibility bus and typed into."""

import os
import signal
import subprocess

from atspi_kit import (
    Atspi,
    Keyboard,
    Node,
    RoadFailure,
    find_application,
    pump,
    tree,
    wait_for,
)


class Screen:
    """The X screen's pixels, read whole; regions are compared byte by byte."""

    def __init__(self, window_id):
        self.window_id = window_id

    def grab(self):
        raw = subprocess.run(
            ["import", "-silent", "-window", "root", "-depth", "8", "rgb:-"],
            check=True,
            capture_output=True,
        ).stdout
        return Picture(raw, 1600, 1000)

    def save(self, path):
        subprocess.run(["import", "-silent", "-window", self.window_id, path], check=True)


class Picture:
    def __init__(self, raw, width, height):
        self.raw, self.width, self.height = raw, width, height

    def region(self, rect):
        x, y, w, h = rect
        x0, y0 = max(0, x), max(0, y)
        x1, y1 = min(self.width, x + w), min(self.height, y + h)
        rows = []
        for row in range(y0, y1):
            start = (row * self.width + x0) * 3
            rows.append(self.raw[start : start + (x1 - x0) * 3])
        return b"".join(rows)


class Program:
    def __init__(self, build, width, height, log_path):
        self.build = build
        self.width, self.height = width, height
        env = dict(os.environ)
        env.pop("QT_QPA_PLATFORM", None)
        env["QT_QPA_PLATFORM"] = "xcb"
        self.log = open(log_path, "a", encoding="utf-8")
        self.process = subprocess.Popen(
            [os.path.join(build, "src", "veltora")],
            env=env,
            stdout=self.log,
            stderr=subprocess.STDOUT,
        )
        self.window_id = self._wait_window()
        self.app = find_application(self.process.pid)
        self.keyboard = Keyboard(self.window_id)
        self.screen = Screen(self.window_id)
        self.resize(width, height)
        subprocess.run(["xdotool", "windowfocus", "--sync", self.window_id], check=True)
        self.frame_node = wait_for("the program's window on the bus", self._frame)

    def _wait_window(self):
        def probe():
            if self.process.poll() is not None:
                raise RoadFailure(f"the program ended at start (exit {self.process.returncode})")
            found = subprocess.run(
                ["xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid)],
                capture_output=True,
                text=True,
            ).stdout.split()
            return found[0] if found else None

        return wait_for("the program's window", probe, deadline=20)

    def _frame(self):
        for i in range(self.app.get_child_count()):
            child = self.app.get_child_at_index(i)
            if child is not None and child.get_role() == Atspi.Role.FRAME:
                return child
        return None

    @property
    def frame(self):
        return self._frame() or self.frame_node

    def window_rect(self):
        node = Node(self.frame, 0)
        return node.rect

    def resize(self, width, height):
        self.width, self.height = width, height
        subprocess.run(["xdotool", "windowmove", "--sync", self.window_id, "0", "0"], check=True)
        subprocess.run(["xdotool", "windowsize", "--sync", self.window_id, str(width), str(height)], check=True)

        def sized():
            x, y, w, h = self.window_rect()
            return w == width and h == height

        wait_for(f"the window at {width}x{height}", sized)

    def nodes(self):
        return tree(self.frame)

    def stop(self):
        ended = self.process.poll()
        if ended is not None:
            self.log.close()
            raise RoadFailure(f"the program ended by itself during the road (exit status {ended})")
        self.process.send_signal(signal.SIGTERM)
        try:
            self.process.wait(timeout=15)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            raise RoadFailure("the program did not end on SIGTERM")
        pump()
        self.log.close()
