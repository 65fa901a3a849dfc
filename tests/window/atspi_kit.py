"""Reading a running program through the accessibility bus, the way a screen reader does, and
driving it with the keyboard through the X server. Everything here polls with a deadline; nothing
waits a fixed time for the program."""

import os
import re
import subprocess
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

Atspi.init()

DEADLINE = 10.0


class RoadFailure(Exception):
    pass


def pump(seconds=0.0):
    """Delivers the bus events that arrived, for up to `seconds`."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        if time.monotonic() >= end:
            return
        time.sleep(0.02)


def wait_for(what, probe, deadline=DEADLINE):
    """Polls `probe` until it yields something true, delivering bus events between tries."""
    end = time.monotonic() + deadline
    last_error = None
    while time.monotonic() < end:
        pump()
        try:
            value = probe()
            if value:
                return value
        except GLib.Error as error:  # an element went while it was read
            last_error = error
        pump(0.05)
    raise RoadFailure(f"timed out waiting for {what}" + (f" ({last_error})" if last_error else ""))


def wait_until(what, read, holds, deadline=DEADLINE):
    """Reads an element with `read` until it is there and `holds` for it; returns it."""
    return wait_for(what, lambda: (lambda n: n if n is not None and holds(n) else None)(read()), deadline)


class Node:
    """One element of the tree as read at one moment."""

    def __init__(self, acc, depth):
        self.acc = acc
        self.depth = depth
        # Inside a dialog or sheet (set by `tree`): while one is open, only its controls count.
        self.in_dialog = False
        self.role = acc.get_role_name()
        self.name = acc.get_name() or ""
        self.description = acc.get_description() or ""
        states = acc.get_state_set()
        self.states = {s.value_nick for s in Atspi.StateType.__enum_values__.values() if states.contains(s)}
        try:
            ext = acc.get_extents(Atspi.CoordType.SCREEN)
            self.rect = (ext.x, ext.y, ext.width, ext.height)
        except GLib.Error:
            self.rect = (0, 0, 0, 0)

    @property
    def focusable(self):
        return "focusable" in self.states

    @property
    def enabled(self):
        return "enabled" in self.states or "sensitive" in self.states

    def actions(self):
        action = self.acc.get_action_iface()
        if not action:
            return []
        return [action.get_action_name(i) for i in range(action.get_n_actions())]

    def do_action(self, name):
        action = self.acc.get_action_iface()
        names = self.actions()
        if name not in names:
            raise RoadFailure(f"{self} has no action {name!r} (only {names})")
        action.do_action(names.index(name))

    def value(self):
        v = self.acc.get_value_iface()
        if not v:
            return None
        return (v.get_minimum_value(), v.get_current_value(), v.get_maximum_value())

    def __repr__(self):
        return f"<{self.role} {self.name!r} {self.rect}>"


def find_application(pid, deadline=DEADLINE):
    def probe():
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app and app.get_process_id() == pid:
                return app
        return None

    return wait_for(f"the program (pid {pid}) on the accessibility bus", probe, deadline)


def tree(root, showing_only=True):
    """Every element below `root` in the order of the tree, as Nodes. With `showing_only`, what
    is hidden is left out; what lies outside the window, scrolled away, is kept: Qt reports it
    neither visible nor showing, but it is there to be scrolled to."""
    out = []
    frame = Node(root, 0).rect

    def present(node):
        if "visible" in node.states:
            return True
        x, y, w, h = node.rect
        return w > 0 and h > 0 and not overlaps(node.rect, frame)

    def visit(acc, depth, in_dialog=False):
        try:
            node = Node(acc, depth)
        except GLib.Error:
            return
        if showing_only and depth > 1 and not present(node):
            return
        node.in_dialog = in_dialog
        in_dialog = in_dialog or node.role == "dialog"
        out.append(node)
        try:
            count = acc.get_child_count()
        except GLib.Error:
            return
        for i in range(count):
            child = acc.get_child_at_index(i)
            if child is not None:
                visit(child, depth + 1, in_dialog)

    visit(root, 0)
    return out


def overlaps(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah


class FocusEvents:
    """The element that last announced it took the focus, as a screen reader follows it: the
    bus's focus events, rather than a walk over every element (slow in a long list)."""

    # Depth given to an element found by its event: deeper than any page or window.
    DEPTH = 99

    def __init__(self):
        self.last = None
        self.listener = Atspi.EventListener.new(self._on_event)
        self.listener.register("object:state-changed:focused")

    def _on_event(self, event):
        if event.detail1:
            self.last = event.source
        elif self.last is not None and event.source == self.last:
            self.last = None

    def current(self, root):
        """The element of `root`'s program that has the focus now, or None when the last event
        does not tell (no event yet, the element went, or it lost the focus since)."""
        # The listener may run while the bus is read below (a call waiting for its answer lets
        # events in), and change `last` meanwhile: the element is read from one copy.
        last = self.last
        if last is None:
            return None
        try:
            if last.get_process_id() != root.get_process_id():
                return None
            # Read afresh: the library's cache may still hold the state of an element that went.
            last.clear_cache()
            node = Node(last, self.DEPTH)
        except GLib.Error:
            return None
        # A page that went (popped, hidden) may leave its last focused control reporting the
        # focus; only a control that still shows on screen has it.
        if "focused" not in node.states or "showing" not in node.states or node.rect[2] <= 0 or node.rect[3] <= 0:
            return None
        # A focus scope that announced itself may hold the focus further down.
        try:
            inner = deepest_focused(last, min_depth=1)
        except GLib.Error:  # it went while its tree was read
            return None
        if inner is not None:
            inner.depth += self.DEPTH
        return inner or node


focus_events = FocusEvents()


def deepest_focused(root, min_depth=2):
    """Qt Quick reports the focus scopes around the focused element focused too; the focus
    itself is the deepest of them (below the application and its window, by default)."""
    found = None
    for node in tree(root):
        if "focused" in node.states and node.depth >= min_depth and (found is None or node.depth > found.depth):
            found = node
    return found


def focused(root):
    """The element with the keyboard focus."""
    return focus_events.current(root) or deepest_focused(root)


def inside(rect, frame, slack=1):
    x, y, w, h = rect
    fx, fy, fw, fh = frame
    return x >= fx - slack and y >= fy - slack and x + w <= fx + fw + slack and y + h <= fy + fh + slack


class Keyboard:
    """Keys typed into one X window. The pointer is never touched."""

    def __init__(self, window_id):
        self.window_id = window_id

    def press(self, *keys):
        subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--clearmodifiers", "--delay", "5", text], check=True)


class OrcaTranscript:
    """What Orca said, read from its transcript: one line `SPEECH OUTPUT: '...'` per utterance."""

    LINE = re.compile(r"SPEECH OUTPUT: '(.*)'")

    def __init__(self, path):
        self.path = path
        self.offset = 0

    def _read(self):
        if not os.path.exists(self.path):
            return ""
        with open(self.path, encoding="utf-8", errors="replace") as f:
            f.seek(self.offset)
            text = f.read()
        return text

    def mark(self):
        """Forgets everything said so far."""
        if os.path.exists(self.path):
            self.offset = os.path.getsize(self.path)

    def said(self):
        return [m.group(1) for m in self.LINE.finditer(self._read())]

    def said_all_along(self):
        """Everything said since Orca started, the mark aside."""
        if not os.path.exists(self.path):
            return []
        with open(self.path, encoding="utf-8", errors="replace") as f:
            return [m.group(1) for m in self.LINE.finditer(f.read())]

    def wait_said_together(self, what, predicate, deadline=DEADLINE):
        """Waits until everything said since the mark, as one text, satisfies `predicate`."""
        try:
            return wait_for(f"Orca to say {what}", lambda: predicate(" ".join(self.said())), deadline)
        except RoadFailure:
            raise RoadFailure(f"Orca did not say {what}; it said {self.said()[-12:]}")

    def wait_said(self, what, predicate, deadline=DEADLINE):
        def probe():
            for line in self.said():
                if predicate(line):
                    return line
            return None

        try:
            return wait_for(f"Orca to say {what}", probe, deadline)
        except RoadFailure:
            raise RoadFailure(f"Orca did not say {what}; it said {self.said()[-12:]}")
