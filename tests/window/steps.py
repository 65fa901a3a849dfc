"""The road a student walks, page by page. In `keys` mode every control is reached with Tab and
used with its keys; in `actions` mode a control is focused and used through the accessibility
interface, as a screen reader does. Both read the program only through the bus."""

import re

from atspi_kit import RoadFailure, inside, wait_for, wait_until
from checks import focus_ring_area

STUDENT = "student@solvinaro.test"
PASSWORD = "Oefenen2024!"

# The program's text sizes, in the order Ctrl+= steps through them.
TEXT_SIZES = (100, 110, 125, 150, 175, 200)

# Actions a screen reader uses to operate a control, in order of preference.
USE_ACTIONS = ("Press", "Toggle", "press", "toggle", "click")


def checked(node):
    return "checked" in node.states


def is_history_row(node):
    return node.role == "push button" and "%, " in node.name


# A course row of the mistakes bank: "{n} vragen om te oefenen", "1 vraag om te oefenen".
BANK_COUNT = re.compile(r"(\d+) (vraag|vragen) om te oefenen")
BANK_UPDATING = "Foutenbank bijwerken… "
BANK_WAITING = "Niets te oefenen. Kom morgen terug voor je volgende ronde."
# The chosen option's description once the answer is judged.
CHOSEN_RIGHT = "Jouw antwoord, het juiste antwoord"
CHOSEN_WRONG = "Jouw antwoord, fout"


class Road:
    def __init__(self, program, checks, mode, dark=False, text_size=100):
        self.program = program
        self.checks = checks
        self.mode = mode
        self.dark = dark
        self.text_size = text_size
        self.kb = program.keyboard
        self.keys = mode == "keys"

    # --- moving about ----------------------------------------------------------------------------

    def _matches(self, node, name, role, contains):
        if node is None or (role and node.role != role):
            return False
        return (name in node.name) if contains else node.name == name

    def reach(self, name, role=None, contains=False, limit=120):
        """Puts the keyboard focus on a control: Tab until it is there in keys mode, the
        accessibility interface's focus in actions mode."""
        c = self.checks
        if not self.keys:
            # A page that slides out still holds controls of the same name (every title bar
            # has its "Terug") until it is gone; such a control refuses the focus, so the
            # control is found afresh until one takes it.
            refused = []

            def grab():
                node = c.find(name, role, contains=contains)
                if node is None:
                    return None
                component = node.acc.get_component_iface()
                if component is not None and component.grab_focus():
                    return node
                refused.append(node)
                return None

            try:
                wait_for(f"{name!r} taking the focus through its interface", grab)
            except RoadFailure as failure:
                raise RoadFailure(f"{refused[-1] if refused else name!r} does not take the focus through its interface ({failure})")
            return wait_until(f"the focus on {name!r}", c.focused, lambda f: self._matches(f, name, role, contains))
        current = c.focused()
        if self._matches(current, name, role, contains):
            return current
        first = None
        for _ in range(limit):
            self.kb.press("Tab")
            current = c.wait_focus_moved(current)
            if self._matches(current, name, role, contains):
                return current
            key = current and (current.name, current.rect)
            if first is None:
                first = key
            elif key == first:
                break
        raise RoadFailure(f"Tab does not reach {name!r} ({role}); the focus is on {c.focused()}")

    def use(self, name, role=None, contains=False, key="space"):
        """Operates a control: its key in keys mode, its action in actions mode. Orca must have
        named it when it took the focus."""
        c = self.checks
        before = c.focused()
        c.orca.mark()
        node = self.reach(name, role, contains)
        if before is None or (before.name, before.rect) != (node.name, node.rect):
            c.orca_spoke_focus(node)
        c.orca.mark()
        if self.keys:
            self.kb.press(key)
        else:
            names = node.actions()
            usable = [a for a in USE_ACTIONS if a in names]
            if not usable:
                raise RoadFailure(f"{node} offers no action to use it (only {names})")
            node.do_action(usable[0])
        return node

    def escape(self):
        self.checks.orca.mark()
        self.kb.press("Escape")

    def type_into(self, name, text, role=None):
        """Types into a field, and waits until the field holds the text. Qt hands a key to the
        program only once the screen reader has let it pass (or the bridge gave up waiting for
        it), which may be well after xdotool returns: keys still on their way when the focus
        moves on would land in the next field."""
        node = self.reach(name, role)
        self.kb.press("ctrl+a")
        self.kb.type(text)

        def field_text():
            found = self.checks.find(name, node.role)
            iface = found and found.acc.get_text_iface()
            return iface.get_text(0, iface.get_character_count()) if iface else None

        # A field that hides its text gives the bus its masking characters only, one a character.
        hidden = node.role == "password text"

        def holds_it():
            held = field_text()
            return held is not None and (len(held) == len(text) if hidden else held == text)

        try:
            wait_for(f"{name!r} holding what was typed", holds_it, deadline=10)
        except RoadFailure as failure:
            raise RoadFailure(f"{failure}: it holds {len(field_text() or '')} characters, not {len(text)}")
        if hidden:
            self.checks.expect(text not in field_text(), f"the field {name!r} gives what it hides to the bus")

    # --- the road --------------------------------------------------------------------------------

    def walk(self):
        self.look()
        self.login()
        self.home()
        self.exercise()
        self.scores()
        self.sign_out()

    def look(self):
        """The desktop's dark scheme is followed from the first frame, and the text size is set
        the way a student sets it: Ctrl+= once per step, each step named aloud."""
        c = self.checks
        c.wait_node("the login page", name="Gebruik hetzelfde account als op de website.", deadline=30)
        if self.dark:
            c.expect(c.window_is_dark(), "the desktop prefers dark, but the window is drawn light")
        for size in TEXT_SIZES[1 : TEXT_SIZES.index(self.text_size) + 1]:
            c.orca.mark()
            self.kb.press("ctrl+equal")
            c.heard(f"the text size {size}%", f"Tekstgrootte {size}%")

    def login(self):
        c = self.checks
        c.wait_node("the login page", name="Gebruik hetzelfde account als op de website.", deadline=30)
        c.step("login page")
        c.page_at_top("Inloggen")
        nodes = c.bus_report()
        c.expect(
            any(n.name == "Wachtwoord" and n.role in ("password text", "text") for n in nodes),
            "the password field is not named Wachtwoord",
        )
        if self.keys:
            c.tab_cycle()

        # An empty form: the focus goes to the first field in error, whose message is spoken.
        self.use("Inloggen", role="push button")
        focus = c.wait_focus_on("E-mailadres")
        c.step("login empty form")
        c.expect(focus is not None, f"the focus is not on the first field in error but on {c.focused()}")
        c.heard("the e-mail field's message", "Vul je e-mailadres in")

        # A wrong password: the error box is an alert, and it is spoken.
        self.type_into("E-mailadres", STUDENT)
        self.type_into("Wachtwoord", "niet-het-wachtwoord")
        # A transient message from before (the text size's) may still be up: the error is the
        # alert that was not there before "Inloggen".
        before = {n.name for n in c.program.nodes() if n.role == "alert"}

        def new_alert():
            alerts = [n for n in c.program.nodes() if n.role == "alert" and n.name.strip()]
            return next((n for n in alerts if n.name not in before), None)

        self.use("Inloggen", role="push button")
        try:
            alert = wait_for("the sign-in error with its text", new_alert, deadline=15)
        except RoadFailure as failure:
            c.fail(f"{failure}: {c.find(role='alert')}")
            raise
        c.step("login wrong password")
        c.heard("the sign-in error", alert.name[:30])

        self.type_into("Wachtwoord", PASSWORD)
        self.use("Inloggen", role="push button")

    def home(self):
        c = self.checks
        c.wait_node("the home page", name="Hoi Sanne", deadline=20)
        c.wait_node("the product cards", name="Examen", role="push button")
        c.step("home")
        c.page_at_top("Hoi Sanne")
        nodes = c.bus_report()
        c.page_focus_is_meaningful()
        for node in nodes:
            if node.role == "push button" and node.name in ("Oefenen", "Examen"):
                c.expect(node.description != "", f"the card button {node.name!r} does not say which product")
        tab = c.find("Oefenen", role="page tab", nodes=nodes)
        c.expect(tab is not None and "selected" in tab.states, "the tab Oefenen is not reported selected")
        if self.keys:
            c.tab_cycle()

    def exercise(self):
        c = self.checks
        button = c.find("Oefenen", role="push button")
        self.use_node(button)
        c.wait_node("the setup page", name="Soort sessie", deadline=15)
        c.wait_node("the subjects", name="Veilig werken", role="check box", deadline=15)
        c.step("setup exercise")
        c.page_at_top("Nieuwe sessie")
        c.page_announced("Nieuwe sessie")
        nodes = c.bus_report()
        c.page_focus_is_meaningful()
        start = c.find("Start oefening", role="push button", nodes=nodes)
        c.expect(start is not None and not start.enabled, "Start oefening is not reported disabled without subjects")
        exercise = c.find("Oefenen", role="radio button", nodes=nodes)
        c.expect(exercise is not None and "checked" in exercise.states, "the radio Oefenen is not reported checked")
        if self.keys:
            c.tab_cycle()
        self.mock_exam_choices()

        # A main subject's header folds its subjects out: reported collapsed, then expanded. (Qt
        # 6.4's bridge does not send the change of this state, so Orca says it only when the
        # student comes back to the header.)
        header = c.find("Veilig werken", role="push button")
        c.expect(header is not None and {"expandable", "collapsed"} <= header.states,
                 f"the folding header is not reported expandable and collapsed: {header and sorted(header.states)}")
        self.use("Veilig werken", role="push button")
        try:
            wait_until("the header expanded", lambda: c.find("Veilig werken", role="push button"),
                       lambda n: "expanded" in n.states, deadline=5)
        except RoadFailure as failure:
            c.fail(str(failure))
        c.step("setup subjects folded out")

        # A main subject ticked with Space: its new state is spoken and reported.
        self.use("Veilig werken", role="check box")
        c.heard("the check box's new state", "checked")
        wait_until("the check box checked", lambda: c.find("Veilig werken", role="check box"), checked)
        c.step("setup subject chosen")
        slider = c.wait_node("the question count", role="slider")
        low, value, high = slider.value()
        c.expect(high > low and low >= 1, f"the question count reports no real range: {slider.value()}")
        # The count set by the slider's keys, or through its interface as a screen reader does,
        # reaches the setup: the summary follows.
        target = int(min(high, 3))
        if self.keys:
            self.reach(slider.name, role="slider")
            self.kb.press(*(["Left"] * int(value - target)))
        else:
            slider.acc.get_value_iface().set_current_value(target)
        c.wait_node("the summary after the slider", name=f"{target} vragen", contains=True)
        self.use("Start oefening", role="push button")
        self.quiz(count=target)

    def mock_exam_choices(self):
        """The mock exam's part of the setup: its choices, and the timer as a switch with its
        state; then back to the exercise."""
        c = self.checks
        self.use("Proefexamen", role="radio button")
        timer = wait_for("the timer switch", lambda: self.toggle_named("Met timer"))
        c.step("setup exam")
        nodes = c.bus_report()
        picks = [n for n in nodes if n.role == "radio button" and n.name not in ("Oefenen", "Proefexamen")]
        c.expect(all(n.enabled for n in picks), f"an exam to choose is reported disabled: {picks}")
        if self.keys:
            c.tab_cycle()
        was_on = checked(timer)
        self.use("Met timer", role=timer.role)
        c.heard("the switch's new state", "checked")
        wait_until("the timer switched", lambda: self.toggle_named("Met timer"), lambda n: checked(n) != was_on)
        self.use("Oefenen", role="radio button")
        wait_until("the exercise chosen again", lambda: c.find("Oefenen", role="radio button"), checked)

    def toggle_named(self, name):
        """A control with an on and off state (Qt 6.4's bridge has no switch role)."""
        for node in self.checks.program.nodes():
            if node.name == name and node.role in ("check box", "toggle button", "switch"):
                return node
        return None

    def use_node(self, node):
        """Operates a control found on the bus (the first of several of the same name)."""
        c = self.checks
        if self.keys:
            self.reach(node.name, node.role)
            c.orca.mark()
            self.kb.press("space")
        else:
            component = node.acc.get_component_iface()
            component.grab_focus()
            c.orca.mark()
            node.do_action([a for a in USE_ACTIONS if a in node.actions()][0])

    def quiz(self, count):
        c = self.checks
        c.wait_node("the quiz", name="Vorige vraag", role="push button", deadline=20)
        c.wait_node("the first option", name="A. ", role="radio button", contains=True)
        c.step("quiz first question")
        nodes = c.bus_report()
        c.page_focus_is_meaningful()
        # Qt 6.4's bridge has no toggle button: a toggle is a check box, with its state.
        flag = c.find("Markeer deze vraag", nodes=nodes)
        c.expect(flag is not None and flag.role in ("toggle button", "check box") and "checked" not in flag.states,
                 f"the flag is not an unchecked toggle from the start: {flag and (flag.role, sorted(flag.states))}")
        previous = c.find("Vorige vraag", nodes=nodes)
        c.expect(previous is not None and not previous.enabled, "Vorige vraag is not reported disabled on the first question")
        if self.keys:
            c.tab_cycle()
        # The first option, answered by key: the feedback is spoken, and which option is right is
        # on the bus, not only in colour.
        option = c.find("A. ", role="radio button", contains=True)
        self.use(option.name, role="radio button")
        c.heard_any("the exercise's feedback", ("Goed — dat klopt", "Helaas, dat is niet goed"))
        c.step("quiz answered")
        options = [n for n in c.program.nodes() if n.role == "radio button" and n.name[1:3] == ". "]
        c.expect(any("juiste antwoord" in n.description for n in options),
                 f"no option says that it is the right answer: {[(n.name, n.description) for n in options]}")
        # Flag it: the toggle is then checked.
        self.use("Markeer deze vraag")
        try:
            wait_until("the flag checked", lambda: c.find("Markeer deze vraag"), checked)
        except RoadFailure as failure:
            c.fail(str(failure))
        if c.find("Alle vragen", role="push button"):
            self.overview_sheet()
        else:
            self.overview_cells()
            self.use("Ronde afronden", role="push button")
        self.hand_in()

    def overview_cells(self):
        c = self.checks
        cells = [n for n in c.program.nodes() if n.role == "push button" and n.name.startswith("Vraag ")]
        c.expect(cells and all(n.description for n in cells),
                 f"the overview's cells do not say where they stand: {[(n.name, n.description) for n in cells]}")
        return cells

    def overview_sheet(self):
        """The overview sheet, opened, closed with Escape and opened again: inside the window
        every time, and the focus back on the button that opened it."""
        c = self.checks
        for time in (1, 2):
            self.use("Alle vragen", role="push button")
            try:
                wait_until("the sheet in the window", lambda: c.find("Alle vragen", role="dialog"),
                           lambda sheet: inside(sheet.rect, c.window()), deadline=5)
            except RoadFailure as failure:
                c.fail(f"opening {time}: {failure}: {c.find('Alle vragen', role='dialog')}")
            c.step(f"quiz overview {time}")
            self.overview_cells()
            self.escape()
            back = c.wait_focus_on("Alle vragen")
            c.expect(back is not None, f"the focus did not return to Alle vragen but is on {c.focused()}")
        self.use("Alle vragen", role="push button")
        c.wait_node("the overview sheet", name="Alle vragen", role="dialog")
        self.use("Ronde afronden", role="push button")

    def hand_in(self):
        """Handing in with open questions (and a flagged one, when the quiz asks about it)."""
        c = self.checks
        first = wait_for("a question before handing in", lambda: c.find("Toch afronden", role="push button") or c.find("Ja, afronden", role="push button"))
        if first.name == "Toch afronden":
            c.step("quiz flagged question")
            c.bus_report()
            self.use("Toch afronden", role="push button")
            c.wait_node("the open questions question", name="Ja, afronden", role="push button", deadline=10)
        c.step("quiz open questions")
        self.use("Ja, afronden", role="push button")
        self.result()

    def result(self):
        c = self.checks
        c.wait_node("the result", name="Bekijk de antwoorden", role="push button", deadline=20)
        c.step("result")
        c.page_at_top("Uitslag")
        c.bus_report()
        c.page_focus_is_meaningful()
        if self.keys:
            c.tab_cycle()
        self.use("Bekijk de antwoorden", role="push button")
        c.wait_node("the review", name="Antwoorden", deadline=15)
        c.step("review")
        c.page_at_top("Antwoorden")
        nodes = c.bus_report()
        segments = [n for n in nodes if n.role in ("page tab", "radio button") and n.name.split(" ")[0] in ("Alle", "Goed", "Fout", "Open", "Gemarkeerd")]
        for segment in segments:
            self.use(segment.name, role=segment.role)
            wait_until(f"the filter {segment.name} selected", lambda: c.find(segment.name, role=segment.role),
                       lambda n: {"selected", "checked"} & n.states)
            c.step(f"review {segment.name}")
            c.bus_report()
        self.escape()
        c.wait_node("the result again", name="Oefen de foute vragen opnieuw", role="push button", deadline=10)
        self.use("Oefen de foute vragen opnieuw", role="push button")
        c.wait_node("the practice round", name="Vorige vraag", role="push button", deadline=15)
        c.step("practice round")
        c.bus_report()
        # With an answer given, leaving asks first.
        option = c.wait_node("an option", name="A. ", role="radio button", contains=True)
        self.use(option.name, role="radio button")
        c.heard_any("the round's feedback", ("Goed — dat klopt", "Helaas, dat is niet goed"))
        self.escape()
        c.wait_node("the question before leaving", role="dialog", deadline=10)
        c.step("practice leave")
        self.use("Stoppen", role="push button")
        # The round's own title bar has a "Terug" too: the result is back when its own
        # controls are.
        c.wait_node("the result again", name="Oefen de foute vragen opnieuw", role="push button", deadline=10)
        self.use("Terug", role="push button")
        c.wait_node("the setup again", name="Soort sessie", deadline=10)
        self.escape()
        c.wait_node("home again", name="Hoi Sanne", deadline=10)

    def scores(self):
        c = self.checks
        self.use("Scores", role="page tab")
        # The trend comes with the history's rows. With large text on a narrow window the first
        # row lies below the fold, where the list makes no row until it is scrolled to, so the
        # rows are not waited for here: Tab reaches them below.
        c.wait_node("the history", name="Scoreverloop", deadline=20)
        c.step("scores")
        c.page_at_top("Scores", first="Gemiddelde")
        nodes = c.bus_report()
        combo = c.find(role="combo box", nodes=nodes)
        c.expect(combo is not None and "expandable" in combo.states and combo.actions(),
                 f"the course filter is not an expandable combo box with an action: {combo and (sorted(combo.states), combo.actions())}")
        # The bank reads the history in the background; the tab's Tab order is walked once its
        # course rows (and their buttons) are there.
        self.bank_listed()
        if self.keys:
            c.tab_cycle(limit=200, check_visible=False)
        self.bank()
        self.history_rows()
        # The type filter and the course filter.
        self.use("Examens")
        c.step("scores exams")
        c.page_at_top("Scores")
        c.read_in_screen_order("the history's rows", is_history_row)
        self.use("Alles")
        combo = c.find(role="combo box")
        self.use(combo.name, role="combo box")
        c.wait_node("the course list", role="list item", deadline=5)
        c.step("scores course list")
        self.escape()
        self.row_menu()

    def bank_rows(self, nodes=None):
        """The mistakes bank's course rows on the bus, in order: (course, due count, its "Oefen"
        button, the count's text as read). A row reads its course, then its count, then the
        button."""
        nodes = nodes if nodes is not None else self.checks.program.nodes()
        rows = []
        texts = []
        for node in nodes:
            if node.role == "label" and node.name.strip():
                texts.append(node.name)
            elif node.name == "Oefen":
                count = BANK_COUNT.fullmatch(texts[-1]) if texts else None
                course = texts[-2] if len(texts) > 1 else None
                rows.append((course, int(count.group(1)) if count else None, node, texts[-1] if texts else None))
        return rows

    def bank_listed(self, deadline=60):
        """The "Foutenbank" card once it has read the history: while it reads it says how far
        it is, with a progress bar of that name; then it lists its courses."""
        c = self.checks
        seen_updating = []

        def probe():
            nodes = c.program.nodes()
            updating = [n for n in nodes if n.name.startswith(BANK_UPDATING)]
            for node in updating:
                if node.role == "label" and node.name not in seen_updating:
                    seen_updating.append(node.name)
                    c.expect(re.fullmatch(BANK_UPDATING + r"\d+ van \d+", node.name) is not None,
                             f"the bank's progress reads {node.name!r}")
                    c.expect(any(n.role == "progress bar" and n.name == node.name for n in nodes),
                             f"no progress bar named {node.name!r} beside the bank's progress")
            rows = self.bank_rows(nodes)
            return rows if rows and not updating else None

        c.wait_node("the mistakes bank's card", name="Foutenbank", role="label", deadline=20)
        rows = wait_for("the mistakes bank listing its courses", probe, deadline=deadline)
        print(f"  bank: read with progress {seen_updating[:1] + seen_updating[-1:]}; rows {[(r[0], r[1]) for r in rows]}", flush=True)
        return rows

    def bank(self):
        """The mistakes bank the way a student meets it: the first course's round opened from
        its "Oefen" (a button that names its course), answered until it has a right and a wrong
        answer, finished; back on the tab the course has one question fewer due per right
        answer (it waits a day), and the wrong ones stay due."""
        c = self.checks
        rows = wait_for("the mistakes bank's rows", self.bank_rows)
        c.step("scores bank")
        c.bus_report()
        for course, count, button, count_text in rows:
            c.expect(button.role == "push button", f"the bank's {button} is not a push button")
            c.expect(course is not None and course in button.description,
                     f"the bank's Oefen does not name its course {course!r}: {button.description!r}")
            c.expect(count is not None and count_text == (f"{count} vragen om te oefenen" if count != 1 else "1 vraag om te oefenen"),
                     f"the bank's row of {course!r} reads {count_text!r} before its button")
        course, due, _, _ = rows[0]

        # Focused, the first course's button is said with its course, and its focus is drawn.
        c.orca.mark()
        button = self.reach("Oefen", role="push button")
        c.expect(button.description == rows[0][2].description,
                 f"the first Oefen reached is {button.description!r}, not the first course's {course!r}")
        c.orca_spoke_focus(button)
        c.heard("the course of the focused Oefen", course, deadline=10)
        c.expect(inside(button.rect, c.window()), f"the focused {button} is not wholly in the window")
        if self.keys:
            # Its focus is drawn: Shift+Tab away and Tab back, and the button looks different.
            self.kb.press("shift+Tab")
            away = c.wait_focus_moved(button)
            unfocused = c.settled_picture(button.rect)
            self.kb.press("Tab")
            again = c.wait_focus_moved(away)
            if c.expect(again is not None and (again.description, again.rect) == (button.description, button.rect),
                        f"Tab does not bring the focus back to {button} but to {again}"):
                c.expect(c.focus_picture(again, unfocused).region(focus_ring_area(again.rect)) != unfocused.region(focus_ring_area(again.rect)),
                         f"the focus on {again} is not visible")

        self.use("Oefen", role="push button")
        wait_for("the bank's round", lambda: c.find(role="label", name="Vraag 1 / ", contains=True), deadline=20)
        c.wait_node("the first option", name="A. ", role="radio button", contains=True)
        c.step("bank round")
        # The page is named by its title (the scores tab's card of that name may still be there
        # while the page slides in).
        c.expect(c.find("Foutenbank", role="panel") is not None,
                 f"no page named Foutenbank on the bus: {[n.name for n in c.program.nodes() if n.role == 'panel' and n.name]}")
        c.page_at_top("Foutenbank")
        c.page_announced("Foutenbank")
        c.bus_report()
        c.page_focus_is_meaningful()
        total = int(c.find(role="label", name="Vraag 1 / ", contains=True).name.split(" / ")[1])
        # Answered until one went right and one wrong (or the round is over); the rest is left
        # open, which keeps it due as a wrong answer does.
        rights = wrongs = 0
        for number in range(1, total + 1):
            if self.bank_answer(number, total):
                rights += 1
            else:
                wrongs += 1
            if (rights and wrongs) or number == total:
                break
            self.use("Volgende", role="push button")
        answered = rights + wrongs
        c.step("bank round answered")
        if c.find("Alle vragen", role="push button"):
            self.use("Alle vragen", role="push button")
            c.wait_node("the overview sheet", name="Alle vragen", role="dialog")
        self.use("Klaar", role="push button")
        if answered < total:
            c.wait_node("the open questions question", name="Ja, afronden", role="push button", deadline=10)
            self.use("Ja, afronden", role="push button")
        score = f"Je had {rights} van de {total} vragen goed."
        try:
            wait_for("the round's score", lambda: c.find(score, role="label"), deadline=10)
        except RoadFailure:
            c.fail(f"the round's score does not read {score!r} after {answered} answers: "
                   f"{[n.name for n in c.program.nodes() if n.in_dialog]}")
        c.step("bank round score")
        c.bus_report()
        # The dialog's button says the dialog with it as it takes the focus.
        c.orca.mark()
        close = self.reach("Terug", role="push button")
        c.orca_spoke_focus(close)
        c.heard("the round's score", score)
        self.use("Terug", role="push button")

        # Back on the tab: each right answer waits a day, the wrong ones and those left open stay.
        expected = due - rights

        def counted():
            nodes = c.program.nodes()
            if any(n.name.startswith("Vraag ") and " / " in n.name for n in nodes):
                return None  # the round is still sliding out
            rows = self.bank_rows(nodes)
            mine = [r for r in rows if r[0] == course]
            if expected == 0:
                return not mine and (rows or c.find(BANK_WAITING, nodes=nodes))
            return mine and mine[0][1] == expected

        try:
            wait_for(f"{course!r} with {expected} questions due", counted, deadline=15)
        except RoadFailure as failure:
            c.fail(f"{failure}: {rights} right and {wrongs} wrong of {due} due, and the bank reads "
                   f"{[(r[0], r[1]) for r in self.bank_rows()]}")
        c.step("scores bank after the round")
        c.bus_report()
        # The student is back on the button the round came from, and hears it.
        try:
            back = wait_until("the focus back on the Oefen of the round", c.focused,
                              lambda f: f.name == "Oefen" and f.description == button.description, deadline=5)
            c.orca_spoke_focus(back)
        except RoadFailure:
            c.fail(f"after the round the focus is not back on the Oefen of {course!r} but on {c.focused()}")

    def bank_answer(self, number, total):
        """Answers question `number` of a round with its first option; whether it was right is
        read from the chosen option's description, and Orca says the same verdict."""
        c = self.checks
        progress = f"Vraag {number} / {total}"
        wait_for(f"the round at {progress}", lambda: c.find(progress, role="label"), deadline=10)
        # The question before may still hold its options while the page turns: an option of
        # this question is not judged yet.
        option = wait_until(f"an open first option at {progress}",
                            lambda: c.find("A. ", role="radio button", contains=True),
                            lambda n: not n.description)
        self.use(option.name, role="radio button")
        chosen = wait_until(f"the answer to {progress} judged",
                            lambda: c.find(option.name, role="radio button"),
                            lambda n: n.description in (CHOSEN_RIGHT, CHOSEN_WRONG))
        right = chosen.description == CHOSEN_RIGHT
        c.heard(f"the verdict on {progress}", "Goed — dat klopt" if right else "Helaas, dat is niet goed")
        return right

    def history_rows(self):
        """Every row of the long history reached by the arrow keys, each scrolled into view, the
        oldest at the end; End and Home jump there and back, Page Down moves by more than a row.
        """
        c = self.checks
        meer = self.reach("Meer", role="push button")
        self.kb.press("shift+Tab")
        row = c.wait_focus_moved(meer)
        c.expect(row is not None and row.name not in ("", "Meer"), f"Shift+Tab from Meer is not on its row but on {row}")
        self.kb.press("Home")
        top = c.wait_focus_moved(row)  # the first row already, or moved there
        rows = [top]
        current = top
        for _ in range(80):
            self.kb.press("Down")
            moved = c.wait_focus_moved(current)
            if moved is None or (moved.name, moved.rect) == (current.name, current.rect):
                break
            c.expect(inside(moved.rect, c.window()), f"the focused row {moved} is not scrolled into view")
            rows.append(moved)
            current = moved
        c.step("scores oldest row")
        c.read_in_screen_order("the history's rows", is_history_row)
        c.expect(len({r.name for r in rows}) >= 40,
                 f"the arrow keys reached {len(rows)} rows of a history of more than 40, ending at {current}")
        self.kb.press("Home")
        back = c.wait_focus_moved(current)
        c.expect(back is not None and back.name == top.name, f"Home does not go to the first row but to {back}")
        self.kb.press("Next")
        paged = c.wait_focus_moved(back)
        c.expect(paged is not None and paged.name in [r.name for r in rows[2:]] and inside(paged.rect, c.window()),
                 f"Page Down does not move a page down the rows but to {paged}")
        self.kb.press("End")
        last = c.wait_focus_moved(paged)
        c.expect(last is not None and last.name == current.name, f"End does not go to the oldest row but to {last}")
        self.kb.press("Home")
        c.wait_focus_moved(last)

    def row_menu(self):
        """A row's menu opens, closes with Escape back to its button, and deletes its result
        after asking; the page stays at its top when the list is loaded again."""
        c = self.checks
        opener = self.use("Meer", role="push button")
        c.wait_node("the row's menu", name="Verwijderen", role="menu item", deadline=5)
        c.step("scores row menu")
        c.bus_report()
        self.escape()
        try:
            wait_until("the focus back on the Meer that opened the menu", c.focused,
                       lambda f: f.name == "Meer" and f.description == opener.description, deadline=5)
        except RoadFailure:
            c.fail(f"the focus did not return to the Meer of {opener.description!r} but is on {c.focused()}")
        # The same row's menu again, to delete its result.
        self.use_node(opener)
        c.wait_node("the row's menu", name="Verwijderen", role="menu item", deadline=5)
        if self.keys:
            self.reach_by("Down", "Verwijderen", role="menu item")
            self.kb.press("Return")
        else:
            self.use("Verwijderen", role="menu item")
        c.wait_node("the question before deleting", name="Resultaat verwijderen?", deadline=5)
        c.step("scores delete question")
        c.bus_report()
        # The question names the row whose menu it came from.
        product, date = opener.description.split(", ", 1)
        c.expect(any(product in n.name and date.split(" · ")[0] in n.name
                     for n in c.program.nodes() if n.role == "label" and n.in_dialog),
                 f"the question does not name the row of {opener.description!r}")
        made = self.results_made()
        self.use("Verwijderen", role="push button")
        try:
            wait_for("one result fewer", lambda: self.results_made() == made - 1, deadline=10)
        except RoadFailure as failure:
            c.fail(f"{failure}: {made} results before, {self.results_made()} after")
        # The row went with the focus on its Meer: the focus is on the row that took its place
        # (or the one before), in view, not back at the window's first control; the list stays
        # where the student was in it.
        def neighbours_more():
            focused = c.focused()
            if focused is None or focused.name != "Meer" or focused.description == opener.description:
                return None
            # Read afresh: the list scrolls to it after it took the focus.
            return next((n for n in c.program.nodes()
                         if n.name == "Meer" and n.description == focused.description), None)

        try:
            wait_until("the focus on a neighbouring row, in the window", neighbours_more,
                       lambda more: inside(more.rect, c.window()), deadline=5)
        except RoadFailure as failure:
            c.fail(f"after deleting, the focus is not on a neighbouring row in view ({failure}) but on {c.focused()}")
        c.step("scores after deleting")
        c.read_in_screen_order("the history's rows", is_history_row)

    def results_made(self):
        """The number on the scores tab's "Gemaakt" tile."""
        nodes = self.checks.program.nodes()
        for before, node in zip(nodes, nodes[1:]):
            if node.name == "Gemaakt" and before.name.isdigit():
                return int(before.name)
        return None

    def reach_by(self, key, name, role=None, limit=10):
        """Moves the focus with `key` (an arrow in a menu) until it is on `name`."""
        c = self.checks
        current = c.focused()
        for _ in range(limit):
            if self._matches(current, name, role, False):
                return current
            self.kb.press(key)
            current = c.wait_focus_moved(current)
        raise RoadFailure(f"{key} does not reach {name!r}; the focus is on {current}")

    def sign_out(self):
        c = self.checks
        self.use("Uitloggen", role="push button")
        c.wait_node("the sign-out question", role="dialog", deadline=10)
        c.step("sign out question")
        self.use("Uitloggen", role="push button", contains=False)
        c.wait_node("the login page", name="Gebruik hetzelfde account als op de website.", deadline=20)
        c.step("signed out")
