"""The checks made at every page and step of the road: what is in the window, what the keyboard
reaches, what the accessibility bus reports and what Orca says."""

import os
import re
import time

from gi.repository import GLib

from atspi_kit import RoadFailure, inside, overlaps, pump, wait_for, wait_until

# How long a step waits for its page to stop moving before its layout counts as wrong.
LAYOUT_DEADLINE = 5

# Roles a student operates; each must be named, reachable and in the window when focused.
CONTROL_ROLES = {
    "push button",
    "toggle button",
    "check box",
    "radio button",
    "page tab",
    "slider",
    "combo box",
    "text",
    "password text",
    "entry",
    "menu item",
    "list item",
    "spin button",
    "switch",
}

# Roles of the texts a student reads.
TEXT_ROLES = {"label", "static", "heading"}

# Bars that stay in place while a page's body scrolls beneath them.
FIXED_BAR_ROLES = {"tool bar", "status bar"}

# Elements whose content scrolls: a text may lie partly beyond them, to be scrolled to.
SCROLLING_ROLES = {"scroll pane", "list", "viewport", "tree", "table"}

# Roles Orca names in English when it announces a control.
ORCA_ROLE_WORDS = {
    "push button": "button",
    "toggle button": "toggle button",
    "check box": "check box",
    "radio button": "radio button",
    "page tab": "tab",
    "slider": "slider",
    "combo box": "combo box",
    "entry": "entry",
    "text": "entry",
    "password text": "password",
    "menu item": "",
    "list item": "",
    "switch": "switch",
}


class Checks:
    def __init__(self, label, out, orca):
        self.label = label
        self.out = out
        self.orca = orca
        self.failures = []
        self.steps = 0
        self.program = None

    def attach(self, program):
        self.program = program

    def fail(self, message):
        self.failures.append(f"[{self.label} step {self.steps}] {message}")
        print(f"  FAIL {message}", flush=True)

    def expect(self, condition, message):
        if not condition:
            self.fail(message)
        return condition

    # --- pictures -------------------------------------------------------------------------------

    def step(self, name):
        """A step of the road: a picture of the window and the tree as the bus reports it."""
        self.steps += 1
        nodes, problems = self.settled_layout()
        safe = re.sub(r"[^A-Za-z0-9_-]+", "_", name)
        base = os.path.join(self.out, f"{self.label}_{self.steps:02d}_{safe}")
        self.program.screen.save(base + ".png")
        with open(base + ".tree.txt", "w", encoding="utf-8") as f:
            for n in nodes:
                f.write("  " * n.depth + f"{n.role} | {n.name!r} | {n.description!r} | {sorted(n.states)} | {n.rect}\n")
        print(f" step {self.steps}: {name}", flush=True)
        for problem in problems:
            self.fail(problem)

    def settled_layout(self, deadline=LAYOUT_DEADLINE):
        """The tree once its texts are laid out, or as it stands at the deadline with what is
        still wrong. A page stack slides pages with animators, which leave the bus reporting
        the page going away and the page coming in at one place until the slide ends; a step
        reached at that moment is read again rather than reported."""
        end = time.monotonic() + deadline
        while True:
            pump()
            try:
                nodes = self.program.nodes()
                problems = self.layout_problems(nodes)
            except GLib.Error:  # an element went while the tree was read
                nodes, problems = [], ["the tree changed while it was read"]
            if not problems or time.monotonic() >= end:
                return nodes, problems
            pump(0.1)

    def layout_problems(self, nodes):
        """No two texts drawn over each other, and no text reaching past the element that holds
        it on the bus (cut by it). Only texts wholly in the window count: the rest is scrolled
        away, and is checked at the step that scrolls to it; so is a text scrolled under a bar.
        While a dialog or sheet is open, only its texts count; the page beneath is dimmed."""
        problems = []
        window = self.window()
        dialog_open = any(n.in_dialog for n in nodes)
        # A page's title bar, bottom bar and status strip stay in place while the page scrolls
        # beneath them.
        bars = [n.rect for n in nodes if n.role in FIXED_BAR_ROLES and n.depth > 1]
        holders = []
        texts = []
        for node in nodes:
            del holders[node.depth :]
            holder = next((h for h in reversed(holders) if h.rect[2] > 0 and h.rect[3] > 0), None)
            in_bar = any(h.role in FIXED_BAR_ROLES for h in holders)
            holders.append(node)
            x, y, w, h = node.rect
            if node.role not in TEXT_ROLES or not node.name.strip() or w <= 0 or h <= 0:
                continue
            if not inside(node.rect, window, slack=0) or node.in_dialog != dialog_open:
                continue
            if not in_bar and any(overlaps(node.rect, bar) for bar in bars):
                continue
            texts.append(node)
            if holder is not None and holder.depth > 1 and holder.role not in SCROLLING_ROLES:
                if not inside(node.rect, holder.rect):
                    problems.append(f"the text {node.name[:40]!r} at {node.rect} reaches past its {holder}")
        for i, a in enumerate(texts):
            for b in texts[i + 1 :]:
                if overlaps(shrunk(a.rect), shrunk(b.rect)):
                    problems.append(f"the texts {a.name[:40]!r} at {a.rect} and {b.name[:40]!r} at {b.rect} overlap")
        return problems

    def window_is_dark(self):
        """Most of the window is drawn dark: its mean brightness is below a quarter."""
        pixels = self.program.screen.grab().region(self.window())
        return sum(pixels) < len(pixels) * 64

    def heard(self, what, text, deadline=6):
        """Orca said `text` (since the last mark)."""
        try:
            self.orca.wait_said(what, lambda line: text.lower() in line.lower(), deadline)
        except RoadFailure as failure:
            self.fail(str(failure))

    def heard_any(self, what, texts, deadline=6):
        try:
            self.orca.wait_said(what, lambda line: any(t.lower() in line.lower() for t in texts), deadline)
        except RoadFailure as failure:
            self.fail(str(failure))

    def wait_focus_on(self, name, deadline=5):
        try:
            return wait_until(f"the focus on {name!r}", self.focused, lambda f: f.name == name, deadline)
        except RoadFailure:
            return None

    def page_focus_is_meaningful(self):
        """A page that opened put the focus on a named element, not on a container."""
        try:
            focus = wait_until("the focus on a named element", self.focused,
                               lambda f: f.name.strip() and f.role in CONTROL_ROLES, deadline=4)
            self.expect(inside(focus.rect, self.window()), f"the page's first focus {focus} is outside the window")
        except RoadFailure:
            self.fail(f"the page left the focus on {self.focused()}")

    # --- what the bus reports --------------------------------------------------------------------

    def window(self):
        return self.program.window_rect()

    def controls(self, nodes=None):
        nodes = nodes if nodes is not None else self.program.nodes()
        return [n for n in nodes if n.role in CONTROL_ROLES and n.depth > 1]

    def bus_report(self, nodes=None):
        """Every control named, every focusable element named, and a control that is not enabled
        said to be so only where it is drawn so."""
        nodes = nodes if nodes is not None else self.program.nodes()
        for node in nodes:
            if node.depth <= 1:
                continue
            if node.focusable and not node.name.strip():
                self.fail(f"a focusable {node.role} has no name at {node.rect}")
            elif node.role in CONTROL_ROLES and not node.name.strip():
                self.fail(f"a {node.role} has no name at {node.rect}")
            if "&amp;" in node.name or "<" in node.name and ">" in node.name:
                self.fail(f"{node} carries markup in its name")
            if node.role == "slider":
                value = node.value()
                if not value or value[2] <= value[0]:
                    self.fail(f"the slider {node.name!r} reports no real range: {value}")
        return nodes

    def read_in_screen_order(self, what, is_item):
        """The items of a list on screen, as the bus gives them to a screen reader, in their
        order on screen (a list that reuses its rows must not read them in the order they were
        made). Rows kept out of sight for reuse are neither showing nor read."""
        items = [n for n in self.program.nodes() if is_item(n) and "showing" in n.states]
        tops = [n.rect[1] for n in items]
        self.expect(tops == sorted(tops),
                    f"{what} are not read in their order on screen: {[(n.name[:32], n.rect[1]) for n in items]}")

    def find(self, name=None, role=None, nodes=None, contains=False):
        """The first element of that name and role: one inside an open dialog first, as that
        is the only one a student can reach while the dialog is open, then one on screen."""
        nodes = nodes if nodes is not None else self.program.nodes()
        matches = []
        for node in nodes:
            if role and node.role != role:
                continue
            if name is not None:
                if contains and name not in node.name:
                    continue
                if not contains and node.name != name:
                    continue
            matches.append(node)
        if not matches:
            return None
        return min(matches, key=lambda n: (not n.in_dialog, "showing" not in n.states))

    def wait_node(self, what, name=None, role=None, contains=False, deadline=10):
        return wait_for(what, lambda: self.find(name, role, contains=contains), deadline)

    # --- the page --------------------------------------------------------------------------------

    def page_at_top(self, title, first=None):
        """The page's title, and its first content where named, lie inside the window."""
        frame = self.window()
        node = self.wait_node(f"the page title {title!r}", name=title)
        self.expect(inside(node.rect, frame), f"the title {title!r} is outside the window: {node.rect} in {frame}")
        if first:
            content = self.wait_node(f"the first content {first!r}", name=first, contains=True)
            self.expect(
                inside(content.rect, frame),
                f"the first content {first!r} is outside the window: {content.rect} in {frame}",
            )

    def page_announced(self, title):
        """Orca says the page's title when it opens (not a container's role)."""
        try:
            self.orca.wait_said(f"the page title {title!r}", lambda line: title in line)
        except RoadFailure as failure:
            self.fail(str(failure))
        for line in self.orca.said():
            if "layered pane" in line:
                self.fail(f"Orca announced a nameless container: {line!r}")
                break

    # --- the keyboard ----------------------------------------------------------------------------

    def focused(self):
        from atspi_kit import focused

        return focused(self.program.frame)

    def settled_focus(self):
        """The focus as read twice in a row: a single reading can meet the moment between the
        old element losing the focus and the new one reporting it."""
        first = self.focused()
        pump(0.05)
        second = self.focused()
        if first is not None and second is not None and (first.name, first.rect) == (second.name, second.rect):
            return second
        return None

    def wait_focus_moved(self, before):
        def probe():
            now = self.settled_focus()
            if now is None:
                return None
            if before is None or now.rect != before.rect or now.name != before.name:
                return now
            return None

        # Long enough for a busy machine: a Tab given up on too early is followed by another,
        # and the two together step over a control.
        try:
            return wait_for("the focus to move", probe, deadline=10)
        except RoadFailure:
            return self.focused()

    def tab_cycle(self, limit=80, check_visible=True):
        """Tab from the current focus round the page: every enabled control once, in the order
        on screen, each inside the window, its focus drawn, its name spoken; Shift+Tab goes back
        the same way."""
        kb = self.program.keyboard
        frame = self.window()
        start = self.focused()
        stops = []
        grabs = []
        current = start
        last_picture = self.program.screen.grab() if check_visible else None
        for _ in range(limit):
            kb.press("Tab")
            current = self.wait_focus_moved(current)
            if current is None:
                self.fail("Tab left the focus nowhere")
                break
            key = self._stop_key(current)
            if stops and key == stops[0]:
                break
            if key in stops:
                self.fail(f"Tab reached {current} twice before coming round: a trap")
                break
            stops.append(key)
            self.expect(inside(current.rect, frame), f"focused {current} is not wholly in the window {frame}")
            if check_visible:
                before = last_picture
                last_picture = self.focus_picture(current, before)
                grabs.append((current, last_picture, before))
        else:
            self.fail(f"Tab did not come round in {limit} stops")
        self._focus_drawn(grabs)
        self._reading_order(self._placed(stops))
        # Shift+Tab walks back the same stops.
        back = []
        current = self.focused()
        for _ in range(len(stops)):
            kb.press("shift+Tab")
            current = self.wait_focus_moved(current)
            if current is None:
                break
            back.append(self._stop_key(current))
        if stops:
            expected = list(reversed(stops))
            names = lambda seq: [s[1] for s in seq]  # noqa: E731
            self.expect(
                names(back) == names(expected),
                f"Shift+Tab does not retrace Tab: {names(back)} against {names(expected)}",
            )
        return stops

    @staticmethod
    def _stop_key(node):
        """What tells a focus stop apart while the page scrolls under it: not its height on
        screen. Rows that show one after another at one place differ in their description."""
        return (node.role, node.name, node.description, node.rect[0], node.rect[2])

    def _placed(self, stops):
        """The stops as (role, name, rect, description), their rects read at one moment, so
        that the page's scrolling between two stops does not count as their order. A stop in a
        bar fixed to the window's top or bottom (a tool bar) is read before or after the whole
        page, wherever the page is scrolled to: it is placed there, keeping its place in its bar."""
        snapshot = {}
        path = []
        for node in self.program.nodes():
            del path[node.depth:]
            bar = next((up.rect for up in reversed(path) if up.role == "tool bar" and up.rect[3] > 0), None)
            path.append(node)
            snapshot.setdefault(self._stop_key(node), (node.rect, bar))
        found = [(k, *snapshot[k]) for k in stops if k in snapshot]
        page = [rect for _, rect, bar in found if bar is None]
        if not page:
            return [(k[0], k[1], rect, k[2]) for k, rect, _ in found]
        page_top = min(y for _, y, _, _ in page)
        page_bottom = max(y + h for _, y, _, h in page)
        frame = self.window()
        middle = frame[1] + frame[3] / 2
        placed = []
        for k, (x, y, w, h), bar in found:
            if bar is not None:
                bar_y, bar_h = bar[1], bar[3]
                if bar_y + bar_h / 2 > middle:
                    y = max(page_bottom, bar_y) + (y - bar_y)
                else:
                    y = min(page_top - bar_h, bar_y) + (y - bar_y)
            placed.append((k[0], k[1], (x, y, w, h), k[2]))
        return placed

    def focus_picture(self, node, before, deadline=2):
        """The screen once the focused `node` no longer looks as it did in `before` (a picture
        from before it took the focus), or at the deadline: the program draws the focus a frame
        or more after the bus reports it, later still on a loaded machine."""
        screen = self.program.screen
        around = focus_ring_area(node.rect)
        picture = screen.grab()
        end = time.monotonic() + deadline
        while picture.region(around) == before.region(around) and time.monotonic() < end:
            pump(0.05)
            picture = screen.grab()
        return picture

    def settled_picture(self, rect, deadline=2):
        """The screen once the area around `rect` looks the same in two pictures in a row (a
        focus ring that fades has faded), or at the deadline."""
        screen = self.program.screen
        around = focus_ring_area(rect)
        before = screen.grab()
        end = time.monotonic() + deadline
        while time.monotonic() < end:
            pump(0.05)
            picture = screen.grab()
            if picture.region(around) == before.region(around):
                return picture
            before = picture
        return before

    def _focus_drawn(self, grabs):
        """A focused control looks different from itself unfocused: from the picture before it
        took the focus or from the next stop's. (On a busy machine one of the two may have been
        taken before the frame that moved the focus; a focus that is not drawn looks the same in
        all three.)"""
        for (node, picture, before), (_, later, _) in zip(grabs, grabs[1:] + grabs[:1]):
            if node.rect[2] <= 0 or node.rect[3] <= 0:
                continue
            around = focus_ring_area(node.rect)
            focused = picture.region(around)
            if focused == before.region(around) and focused == later.region(around):
                self.fail(f"the focus on {node} is not visible")

    def _reading_order(self, stops):
        """The Tab order reads the page: down, or right along a row, or up into the next column
        to the right."""
        wrong = []
        for i, a in enumerate(stops):
            b = stops[(i + 1) % len(stops)]
            ax, ay, aw, ah = a[2]
            bx, by, bw, bh = b[2]
            above = by + bh <= ay + 2
            overlaps = not above and by < ay + ah and ay < by + bh
            left = bx + bw <= ax + 2
            column_to_right = bx >= ax + aw - 2
            if (above and not column_to_right) or (overlaps and left):
                wrong.append((a, b))
        if len(stops) < 2 or not wrong:
            return
        # The chain is a circle: the one step from the end of the page back to its start, the
        # longest step back, is the wrap.
        wrap = max(wrong, key=lambda pair: pair[0][2][1] - pair[1][2][1])
        for a, b in wrong:
            if (a, b) == wrap:
                continue
            self.fail(f"Tab goes against the reading order from {a[1]!r} {a[2]} to {b[1]!r} {b[2]}")

    def orca_spoke_focus(self, node):
        word = ORCA_ROLE_WORDS.get(node.role, "")
        try:
            # Orca may say the name and the role in separate utterances.
            self.orca.wait_said_together(
                f"{node.name!r} as a {node.role}",
                lambda text: node.name[:40] in text and word in text,
                deadline=10,
            )
        except RoadFailure as failure:
            self.fail(str(failure))


def focus_ring_area(rect):
    """A control's box with the margin a focus ring may be drawn in, just outside it."""
    x, y, w, h = rect
    return (x - 6, y - 6, w + 12, h + 12)


def shrunk(rect, by=2):
    """A text's box without the line spacing at its edges, which neighbours may share."""
    x, y, w, h = rect
    return (x + by, y + by, max(0, w - 2 * by), max(0, h - 2 * by))
