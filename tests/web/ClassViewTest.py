"""The run's Ergebniscode in the page's status line and the class's view (headless Chromium), against the
native binary.

usage: ClassViewTest.py PAGE NATIVE_BINARY AXE_SCRIPT [unittest arguments]

The code beside the seed is the run's as it stands at every pause and when copied, and its replay in the
class's view has the run's own figures; the view pools codes byte for byte as the native --class does
(the date aside) and the program's tables, chosen or dropped onto the page, as their codes would; it names
what it cannot pool above the report and pools the rest, shows labels as text, takes 200 runs and refuses
201 or a megabyte; it is used by the keyboard alone, says its problems to a screen reader (Chromium's
accessibility tree) and axe-core finds nothing in it."""

import concurrent.futures
import csv
import io
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

from PIL import Image
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from AccessibilityTest import FOCUS_SEEN, REACHABLE, PageReader  # noqa: E402
from Browser import Browser, at_title, game_number  # noqa: E402

PAGE = None
NATIVE = None
AXE_SCRIPT = None


def native_run(folder, name, seed, words="", script="x +300 Esc"):
    """A native headless run's Ergebniscode (from its report) and the path of its table."""
    table, report = os.path.join(folder, name + ".csv"), os.path.join(folder, name + ".html")
    subprocess.run([NATIVE, "--headless", "--seed=%d" % seed, "--keys=" + script, "--csv=" + table,
                    "--report=" + report, *words.split()], capture_output=True, timeout=120, check=True)
    with open(report, encoding="utf-8") as text:
        return re.search(r'<td id="code"><code>([^<]+)</code>', text.read()).group(1), table


def native_class(folder, lines):
    """The native --class of these lines: its exit code, standard error, report and table (None where not
    written)."""
    source, report, table = (os.path.join(folder, name) for name in ("class.txt", "class.html", "class.csv"))
    for path in (report, table):
        if os.path.exists(path):
            os.remove(path)
    with open(source, "w", encoding="utf-8") as out:
        out.write(lines)
    done = subprocess.run([NATIVE, "--class=" + source, "--report=" + report, "--csv=" + table],
                          capture_output=True, text=True, timeout=120)
    return done.returncode, done.stderr, read_if_there(report, "r"), read_if_there(table, "rb")


def read_if_there(path, mode):
    if not os.path.exists(path):
        return None
    with open(path, mode) as written:
        return written.read()


def without_date(report):
    return re.sub(r'<td id="date">[^<]*</td>', "", report)


def crafted_table(heads):
    """The program's table of games of these heads at a stake of 5,00 DM, as the program writes it; None where
    an average falls on half a Pfennig."""
    def pfennig(value):
        return "%s%d,%02d" % ("-" if value < 0 else "", abs(value) // 100, abs(value) % 100)
    rows, net = ["\ufeffSpiel;Würfe;Köpfe;Gewinn (DM);Gesamtgewinn (DM);Durchschn. Gewinn (DM);Würfe als Text"], 0
    for game, h in enumerate(heads, 1):
        net += (100 << h) - 500
        twice, rest = divmod(abs(net) * 2, game)
        if rest == 0 and twice % 2 == 1:
            return None  # an average of half a Pfennig, which the screen rounds its own way
        whole, part = divmod(abs(net), game)
        average = whole + (1 if 2 * part > game else 0)
        rows.append('%d;%d;%d;"%s";"%s";"%s%s";%sZahl' % (game, h + 1, h, pfennig(100 << h), pfennig(net),
                                                         "-" if net < 0 else "", pfennig(average), "Kopf " * h))
    return "\r\n".join(rows) + "\r\n"


def rows_of(table):
    """A table's rows (bytes or text, the program's CSV) as lists of fields."""
    text = table.decode("utf-8-sig") if isinstance(table, bytes) else table.lstrip("\ufeff")
    return list(csv.reader(io.StringIO(text), delimiter=";"))


def recount(table):
    """What a pupil's own table says of the run: its games, the nine counts, the net total and the average."""
    rows = rows_of(table)
    header, games = rows[0], rows[1:]
    tosses, total, average = header.index("Würfe"), header.index("Gesamtgewinn (DM)"), header.index("Durchschn. Gewinn (DM)")
    counts = [0] * 9
    for game in games:
        counts[int(game[tosses]) - 1] += 1
    return {"games": str(len(games)), "counts": [str(n) for n in counts], "total": games[-1][total],
            "average": games[-1][average]}


def class_rows(table):
    """The runs of the class's table by label: games, the nine counts, net total, average and code."""
    rows = rows_of(table)
    header = rows[0]
    first_count = header.index("1x")
    runs = {}
    for row in rows[1:]:
        runs[row[header.index("Lauf")]] = {"games": row[header.index("Spiele")], "counts": row[first_count:first_count + 9],
                        "total": row[header.index("Gesamtgewinn (DM)")], "average": row[header.index("Durchschn. Gewinn (DM)")],
                        "code": row[header.index("Ergebniscode")]}
    return runs


class Case(unittest.TestCase):
    def setUp(self):
        self.browser = Browser()
        self.addCleanup(self.browser.close)
        self.driver = self.browser.driver
        self.folder = tempfile.mkdtemp(prefix="wolkenhainer-class-")
        self.downloads = tempfile.mkdtemp(prefix="wolkenhainer-class-saved-")
        for folder in (self.folder, self.downloads):
            self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        self.driver.execute_cdp_cmd("Page.setDownloadBehavior", {"behavior": "allow", "downloadPath": self.downloads})
        self.reader = PageReader(self.browser)

    def element(self, name):
        return self.driver.find_element(By.ID, name)

    def keys(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()

    def chord(self, modifier, key):
        ActionChains(self.driver).key_down(modifier).send_keys(key).key_up(modifier).perform()

    def open_class_view(self, query="?klasse"):
        self.browser.open(PAGE, query)
        self.browser.wait_for(lambda b: b.state("phase") == "held", what="the class's view holding the run")
        self.assertTrue(self.element("class-view").is_displayed())

    def pool(self, text):
        """Pastes `text` into the class's field in place of what it held and presses "Zusammenfassen";
        the problems named, one a line."""
        field = self.element("class-codes")
        field.clear()
        field.click()
        if text:
            self.driver.execute_cdp_cmd("Input.insertText", {"text": text})  # as pasted, all at once
        pools = self.browser.state("classPools")
        self.element("class-pool").click()
        self.browser.wait_for(lambda b: b.state("classPools") > pools, what="the pooling")
        return self.problems()

    def problems(self):
        return [item.text for item in self.driver.find_elements(By.CSS_SELECTOR, "#class-problems li")]

    def saved_class_table(self):
        self.browser.wait_for(lambda b: self.element("class-save-table").is_enabled(), what="the class's table button")
        self.element("class-save-table").click()
        path = self.browser.wait_for_download(self.downloads, r"wolkenhainer-klasse-\d{8}-\d{6}\.csv", what="the class's table")
        with open(path, "rb") as table:
            data = table.read()
        os.remove(path)
        return data

    def opened_class_report(self):
        """Presses "Klassenauswertung" and reads the report from the tab it opens."""
        driver = self.driver
        driver.execute_script("if (!window.handedOver) { window.handedOver = []; const make = URL.createObjectURL;"
                              " URL.createObjectURL = (blob) => { window.handedOver.push(blob); return make(blob); }; }")
        home, before = driver.current_window_handle, set(driver.window_handles)
        self.element("class-open-report").click()
        tab = self.browser.wait_for(lambda b: set(b.driver.window_handles) - before, what="the report's tab").pop()
        text = driver.execute_async_script("arguments[0](window.handedOver[window.handedOver.length - 1].text())")
        driver.switch_to.window(tab)
        self.browser.wait_for(lambda b: b.driver.title.startswith("Klassenauswertung"), what="the class's report shown")
        driver.close()
        driver.switch_to.window(home)
        return text

    def saved_run_table(self):
        self.element("save-table").click()
        path = self.browser.wait_for_download(self.downloads, r"wolkenhainer-tabelle-\d{8}-\d{6}\.csv", what="the run's table")
        with open(path, "rb") as table:
            data = table.read()
        os.remove(path)
        return data


class TheCodeOfARun(Case):
    def test_shown_at_every_pause_copied_as_it_stands_and_replayed_to_the_run_s_own_figures(self):
        self.browser.open(PAGE, "?seed=11&words=STAT+1")
        self.browser.wait_for(lambda b: at_title(b.rows()), what="the title")
        self.assertFalse(self.element("code").is_displayed(), "no code at the title")
        shown = lambda b: self.element("run-code").text if self.element("code").is_displayed() else ""  # noqa: E731
        self.keys("x")
        early = self.browser.wait_for(shown, what="the code once the first game is shown")
        self.browser.wait_for(lambda b: (game_number(b.rows()) or 0) > 30, what="games running")
        self.assertEqual(shown(self.browser), early, "the code stands while the games run")
        self.keys(" ")
        first = self.browser.wait_for(lambda b: shown(b) == b.driver.execute_script(
            "return wolkenhainerPage.call('WebResultCode', true)") and shown(b), what="the code at the pause")
        self.assertRegex(first, r"^[2-9A-HJ-NP-Z]{4}(-[2-9A-HJ-NP-Z]{1,4})+$")
        # Quiet beside the seed: no live region of its own or around it; its button named for it.
        for selector in ("#code", "#run-code", "#run"):
            self.assertIsNone(self.reader.property(self.reader.node(selector), "live"), selector)
        self.assertEqual(self.reader.value(self.reader.node("#copy-code"), "name"), "Code kopieren: " + first)
        figures = recount(self.saved_run_table())

        # The next pause brings the code of more games; the button takes it as it stands.
        self.element("screen").click()
        self.keys(" ")
        self.browser.wait_for(lambda b: game_number(b.rows()) > int(figures["games"]) + 10, what="more games")
        self.keys(" ")
        second = self.browser.wait_for(lambda b: shown(b) != first and shown(b), what="the code of the second pause")
        self.driver.execute_script("window.copied = []; navigator.clipboard.writeText = (text) => "
                                   "{ window.copied.push(text); return Promise.resolve(); };")
        self.element("copy-code").click()
        copied = self.browser.wait_for(lambda b: b.driver.execute_script("return window.copied"), what="the copy")
        self.assertEqual(copied, [second])
        self.browser.wait_for(lambda b: second in self.reader.text("#status"), what="the copy said with the code")

        # The first code replayed in the class's view: the run's own games, counts, net total and average.
        self.element("class-button").click()
        self.assertEqual(self.pool("Pia: " + first), [])
        run = class_rows(self.saved_class_table())["Pia"]
        # The run's table signs an average that rounds to nothing as its screen does; the class's has no sign.
        figures["average"] = "0,00" if figures["average"] == "-0,00" else figures["average"]
        self.assertEqual({key: run[key] for key in figures}, figures)
        self.assertEqual(run["code"], first)


class ThePooling(Case):
    def test_the_page_pools_byte_for_byte_as_the_native_class(self):
        runs = [("anna", 1, "PRECALC 100000"), ("ben", 2, ""), ("zoe", 3, "PRECALC 10 STAT 2"), ("x", 4, "PRECALC 2000")]
        codes = {name: native_run(self.folder, name, seed, words)[0] for name, seed, words in runs}
        lines = ("# Klasse 7b: %(anna)s\nAnna: %(anna)s\n<b>Ben</b> & Co: %(ben)s\n\n  Zoë  :  %(zoe)s  \n%(x)s\n" % codes)
        code, errors, report, table = native_class(self.folder, lines)
        self.assertEqual(code, 0, errors)
        self.open_class_view()
        self.assertEqual(self.pool(lines), [])
        self.assertEqual(self.saved_class_table(), table)
        self.assertEqual(without_date(self.opened_class_report()), without_date(report))
        # A label with markup is its text, in the report shown as in the table.
        self.assertEqual(list(class_rows(table)), ["Anna", "<b>Ben</b> & Co", "Zoë", "Lauf 4", "Klasse"])
        self.driver.switch_to.frame(self.element("class-report"))
        self.assertIn("<b>Ben</b> & Co", self.driver.find_element(By.TAG_NAME, "body").text)
        self.assertEqual(self.driver.find_elements(By.XPATH, "//b[text()='Ben']"), [])
        self.driver.switch_to.default_content()

    def test_for_a_screen_reader_the_class_s_figures_said_each_picture_one_image_esc_inside_closes(self):
        code = native_run(self.folder, "anna", 1, "PRECALC 1000")[0]
        self.open_class_view()
        # No empty alert, which would be read as "Benachrichtigung" with nothing after it.
        self.assertTrue(self.driver.execute_script("return document.getElementById('class-problems').hidden"))
        self.assertEqual(self.pool("Anna: " + code), [])
        self.assertTrue(self.driver.execute_script("return document.getElementById('class-problems').hidden"))
        said = self.browser.wait_for(lambda b: (lambda text: text if "zusammengefasst" in text else None)(self.reader.text("#status")),
                                     what="the pooling said")
        self.assertRegex(said, r"^Die Läufe der Klasse sind zusammengefasst: 1 Lauf, [\d.]+ Spiele, Durchschnitt (minus )?\d+,\d\d DM\. "
                               r"Die Auswertung steht unten\.$")
        self.driver.switch_to.frame(self.element("class-report"))
        pictures = self.driver.execute_script(
            "return [...document.querySelectorAll('figure svg')].map((svg) => [svg.getAttribute('role'), svg.getAttribute('aria-label')])")
        self.assertEqual(len(pictures), 3)
        for role, name in pictures:
            self.assertEqual(role, "img")  # its texts (the axes' labels) are the image's, not read one by one
            self.assertRegex(name, r"^Bild \d: ")
        # Tab into the report lands at its start.
        self.assertEqual(self.driver.execute_script("return document.querySelector('h1').tabIndex"), 0)
        self.driver.find_element(By.TAG_NAME, "h1").send_keys(Keys.ESCAPE)
        self.driver.switch_to.default_content()
        self.browser.wait_for(lambda b: not self.element("class-view").is_displayed(), what="Esc inside the report closing the view")

    def test_tables_chosen_or_dropped_pool_as_their_codes_would(self):
        anna_code, anna = native_run(self.folder, "anna", 5, "STAT 1")
        ben_code, ben = native_run(self.folder, "ben", 6, "", "x +200 Esc")
        # Dropped onto the program's screen, the table opens the view and is pooled; a chosen one joins it.
        self.browser.open(PAGE, "?seed=7")
        self.browser.wait_for(lambda b: at_title(b.rows()), what="the title")
        with open(anna, encoding="utf-8") as text:
            self.driver.execute_script("""const moved = new DataTransfer();
                moved.items.add(new File([arguments[0]], 'anna.csv', { type: 'text/csv' }));
                for (const name of ['dragenter', 'dragover', 'drop'])
                  document.getElementById('screen').dispatchEvent(new DragEvent(name, { dataTransfer: moved, bubbles: true, cancelable: true }));""",
                                       text.read())
        self.browser.wait_for(lambda b: b.state("classPools") == 1, what="the dropped table pooled")
        self.assertTrue(self.element("class-view").is_displayed())
        self.element("class-files").send_keys(ben)
        self.browser.wait_for(lambda b: b.state("classPools") == 2, what="the chosen table pooled")
        self.assertEqual(self.problems(), [])
        self.assertEqual([self.reader.value(self.reader.node("#class-tables li:nth-child(%d) button" % n), "name")
                          for n in (1, 2)], ["anna.csv entfernen", "ben.csv entfernen"])
        from_tables = class_rows(self.saved_class_table())
        self.element("class-tables").find_element(By.TAG_NAME, "button").click()
        self.element("class-tables").find_element(By.TAG_NAME, "button").click()
        self.assertFalse(self.element("class-tables").is_displayed())
        self.assertEqual(self.pool("anna: %s\nben: %s" % (anna_code, ben_code)), [])
        from_codes = class_rows(self.saved_class_table())
        self.assertEqual(list(from_tables), ["anna", "ben", "Klasse"])
        for label in from_tables:
            self.assertEqual(dict(from_tables[label], code=""), dict(from_codes[label], code=""), label)

    def test_a_line_that_cannot_be_pooled_is_named_and_the_rest_pooled_where_natively_nothing_is(self):
        good = native_run(self.folder, "good", 7, "PRECALC 500")[0]
        other = native_run(self.folder, "other", 8)[0]
        stake = native_run(self.folder, "stake", 9, "EINSATZ 300")[0]
        last = other[:-1] + ("2" if other[-1] != "2" else "3")  # one character mistyped
        lines = "Anna: %s\nBen: %s\nhallo\nCem: %s\nDora: %s\n" % (good, last, stake, other)
        self.open_class_view()
        problems = self.pool(lines)
        self.assertEqual([problem.split(":")[0] for problem in problems], ["Zeile 2 (Ben)", "Zeile 3", "Zeile 4 (Cem)"])
        self.assertIn("Einsatz 3,00 DM", problems[2])
        self.assertEqual(list(class_rows(self.saved_class_table())), ["Anna", "Dora", "Klasse"])
        # Said at once to a screen reader, the field marked.
        alert = self.reader.node("#class-problems")
        self.assertEqual(self.reader.value(alert, "role"), "alert")
        self.assertEqual(self.reader.property(alert, "live"), "assertive")
        for problem in problems:
            self.assertIn(problem, self.reader.text("#class-problems"))
        self.assertEqual(self.reader.property(self.reader.node("#class-codes"), "invalid"), "true")
        self.assertLess(self.element("class-problems").location["y"], self.element("class-report").location["y"])

        code, errors, report, table = native_class(self.folder, lines)
        self.assertEqual((code, report, table), (2, None, None))
        for line in ("Zeile 2 (Ben):", "Zeile 3:", "Zeile 4 (Cem):"):
            self.assertIn(line, errors)
        self.assertNotIn("Zeile 1", errors)

    def test_one_odd_stake_leaves_out_only_itself_where_natively_it_is_named(self):
        zero = native_run(self.folder, "zero", 21, "EINSATZ 0")[0]
        others = [native_run(self.folder, "p%d" % seed, seed)[0] for seed in (22, 23, 24)]
        lines = "Null: %s\nA: %s\nB: %s\nC: %s\n" % (zero, *others)
        self.open_class_view()
        problems = self.pool(lines)
        self.assertEqual(len(problems), 1, problems)
        self.assertTrue(problems[0].startswith("Zeile 1 (Null): Einsatz 0,00 DM, nicht 5,00 DM wie die meisten Läufe (3 von 4)"),
                        problems[0])
        self.assertEqual(list(class_rows(self.saved_class_table())), ["A", "B", "C", "Klasse"])
        code, errors, report, table = native_class(self.folder, lines)
        self.assertEqual((code, report, table), (2, None, None))
        self.assertIn("Zeile 1 (Null): Einsatz 0,00 DM, nicht 5,00 DM wie die meisten Läufe (3 von 4)", errors)

    def test_a_run_counts_once_and_a_table_is_named_as_taken_not_replayed(self):
        anna_code, anna = native_run(self.folder, "anna", 25)
        ben = native_run(self.folder, "ben", 26)[1]
        with open(anna, encoding="utf-8") as text:
            anna_text = text.read()
        self.open_class_view()
        self.element("class-files").send_keys("\n".join([anna, ben]))
        self.browser.wait_for(lambda b: b.state("classPools") == 1, what="the tables pooled")
        # The same table again under another name, and Anna's code beside her table.
        self.driver.execute_script("""const moved = new DataTransfer();
            moved.items.add(new File([arguments[0]], 'kopie.csv', { type: 'text/csv' }));
            for (const name of ['dragenter', 'dragover', 'drop'])
              document.getElementById('class-view').dispatchEvent(new DragEvent(name, { dataTransfer: moved, bubbles: true, cancelable: true }));""",
                                   anna_text)
        self.browser.wait_for(lambda b: b.state("classPools") == 2, what="the copy pooled")
        self.assertEqual(self.problems(), [self.problems()[0]])
        self.assertTrue(self.problems()[0].startswith("kopie.csv: dieselben Spiele wie anna.csv"), self.problems())
        problems = self.pool("Anna: %s" % anna_code)
        self.assertEqual([problem.split(":")[0] for problem in problems], ["anna.csv", "kopie.csv"])
        self.assertTrue(problems[0].startswith("anna.csv: dieselben Spiele wie Zeile 1 (Anna)"), problems)
        self.assertEqual(list(class_rows(self.saved_class_table())), ["Anna", "ben", "Klasse"])
        # Anna's run saved earlier, at fewer games, is her run too.
        self.element("class-files").send_keys(native_run(self.folder, "anna-vorher", 25, "", "x +200 Esc")[1])
        self.browser.wait_for(lambda b: len(self.problems()) == 3, what="the earlier table pooled")
        self.assertRegex(self.problems()[2], r"^anna-vorher\.csv: dieselben ersten \d+ Spiele wie Zeile 1 \(Anna\): derselbe Lauf")
        # Ben's run is named in the report as taken from his table; what a code proves is said.
        self.driver.switch_to.frame(self.element("class-report"))
        body = self.driver.find_element(By.TAG_NAME, "body").text
        self.driver.switch_to.default_content()
        self.assertIn("Aus einer Tabelle übernommen, nicht nachgespielt, ist „ben“.", body)
        self.assertIn("2 (davon 1 aus Tabellen übernommen, nicht nachgespielt)", body)
        self.assertIn("nicht, dass jemand sie gespielt hat", body)

    def test_a_named_point_of_the_funnel_is_seen_over_one_inside_it(self):
        # Two runs of 8000 games, at +0,43 DM a game just outside the funnel (2 · 18,93 DM / √8000 = 0,4234 DM)
        # and at +0,42 DM just inside it: the named point lies under the other's, and is drawn over it.
        self.open_class_view()
        for name, wins in (("aussen.csv", 2860), ("innen.csv", 2840)):
            games, order = [3] * wins + [2] * (8000 - wins), random.Random(wins)
            while True:
                order.shuffle(games)
                table = crafted_table(games)
                if table is not None:
                    break
            path = os.path.join(self.folder, name)
            with open(path, "w", encoding="utf-8", newline="") as out:
                out.write(table)
            self.element("class-files").send_keys(path)
        self.browser.wait_for(lambda b: b.state("classPools") == 2, what="both tables pooled")
        self.assertEqual(self.problems(), [])
        self.driver.switch_to.frame(self.element("class-report"))
        try:
            point = self.driver.execute_script("""const svg = [...document.querySelectorAll('figure svg')][1];
                const named = [...svg.querySelectorAll('text')].find((t) => t.textContent === 'aussen');
                const black = [...svg.querySelectorAll('rect[fill="#000000"]')].filter((r) => r.getAttribute('width') === '6');
                black[0].scrollIntoView({ block: 'center' });
                const box = black[0].getBoundingClientRect();
                const x = box.left + box.width / 2, y = box.top + box.height / 2;
                return { named: named !== undefined, black: black.length, x: x, y: y,
                         top: document.elementFromPoint(x, y) === black[0], at: document.elementFromPoint(x, y).outerHTML.slice(0, 200) };""")
        finally:
            self.driver.switch_to.default_content()
        self.assertTrue(point["named"] and point["black"] == 1, point)
        self.assertTrue(point["top"], "the named point is the topmost at its centre: %r" % point)
        # And as drawn: its centre black on the screen.
        box = self.element("class-report").rect
        shot = Image.open(io.BytesIO(self.driver.get_screenshot_as_png())).convert("L")
        ratio = shot.size[0] / self.driver.execute_script("return window.innerWidth")
        centre = (round((box["x"] + point["x"]) * ratio), round((box["y"] + point["y"]) * ratio))
        self.assertLess(shot.getpixel(centre), 80, "the named point's centre drawn black at %s" % (centre,))

    def test_200_runs_pool_and_201_or_a_megabyte_are_refused_with_a_message(self):
        with concurrent.futures.ThreadPoolExecutor(4) as pool:
            codes = list(pool.map(lambda seed: native_run(self.folder, "run%d" % seed, seed, "", "x +20 Esc")[0],
                                  range(1, 202)))
        self.open_class_view()
        self.assertEqual(self.pool("\n".join(codes[:200])), [])
        self.assertEqual(len(class_rows(self.saved_class_table())), 201)
        problems = self.pool("\n".join(codes))
        self.assertEqual(len(problems), 1)
        self.assertRegex(problems[0], r"^Zeile 201: mehr als 200 Läufe")
        problems = self.pool("\n".join(codes[:10]) + "\n" + " " * (1 << 20))
        self.assertEqual(len(problems), 1)
        self.assertIn("mehr als 1 MB", problems[0])
        self.assertEqual(self.element("class-problems").find_element(By.TAG_NAME, "p").text,
                         "Kein Lauf ließ sich zusammenfassen:")
        self.assertFalse(self.element("class-report").is_displayed())
        self.assertFalse(self.element("class-save-table").is_enabled())


class TheViewForEveryone(Case):
    def focused(self):
        """The focused element's id (or name) and whether its focus is seen, after checking its name."""
        role, name = self.reader.focused()
        self.assertTrue(name, "the focused %s has a name" % role)
        return self.driver.execute_script(FOCUS_SEEN)

    def test_by_the_keyboard_alone_with_the_problems_said(self):
        self.browser.open(PAGE, "?seed=7")
        self.browser.wait_for(lambda b: at_title(b.rows()), what="the title")
        # From the screen out to the bar (Ctrl+M) and on to "Klasse", which opens the view at its field.
        self.chord(Keys.CONTROL, "m")
        while self.focused()[0] != "class-button":
            self.keys(Keys.TAB)
        self.assertEqual(self.reader.property(self.reader.node("#class-button"), "expanded"), False)
        self.keys(Keys.ENTER)
        self.assertEqual(self.focused(), ["class-codes", True])
        field = self.reader.node("#class-codes")
        self.assertEqual(self.reader.value(field, "name"), "Ergebniscodes, einer je Zeile")
        self.assertIn("Doppelpunkt", self.reader.value(field, "description"))
        self.assertEqual(self.reader.property(self.reader.node("#class-button"), "expanded"), True)
        self.assertFalse(self.element("screen").is_displayed())

        # Typed, pooled by Ctrl+Enter: the problem is in the alert, the focus stays in the field.
        self.keys("Anna: hallo", Keys.ENTER, "Ben: 22")
        self.chord(Keys.CONTROL, Keys.ENTER)
        said = self.browser.wait_for(lambda b: self.reader.text("#class-problems"), what="the problems said")
        self.assertIn("Zeile 1 (Anna):", said)
        self.assertIn("Zeile 2 (Ben):", said)
        self.assertEqual(self.focused()[0], "class-codes")

        # Every control of the view in order, named, its focus seen, from the class's link above the field;
        # Esc back to the program's screen.
        controls = self.driver.execute_script(REACHABLE, "#class-view textarea, #class-view input, #class-view button")
        self.assertEqual(controls, ["class-link", "class-copy-link", "class-show-link", "class-codes", "class-camera",
                                    "class-files", "class-pool", "class-close"])
        for _ in range(controls.index("class-codes")):
            self.chord(Keys.SHIFT, Keys.TAB)
        for number, control in enumerate(controls):
            if number > 0:
                self.keys(Keys.TAB)
            self.assertEqual(self.focused(), [control, True])
        self.keys(Keys.ESCAPE)
        self.assertFalse(self.element("class-view").is_displayed())
        self.assertEqual(self.focused(), ["screen", True])
        self.assertTrue(at_title(self.browser.rows()), "the program where it was")
        self.assertEqual(self.reader.property(self.reader.node("#class-button"), "expanded"), False)

    def test_the_address_opens_the_view_and_closing_it_starts_the_program(self):
        self.open_class_view("?klasse&seed=7&words=STAT+1")
        self.assertEqual(self.focused(), ["class-codes", True])
        self.assertFalse(self.element("screen").is_displayed())
        while self.focused()[0] != "class-close":
            self.keys(Keys.TAB)
        self.keys(Keys.ENTER)
        self.browser.wait_for(lambda b: b.state("phase") == "running" and at_title(b.rows()), what="the title")
        self.assertEqual(self.focused(), ["screen", True])
        self.keys("x")
        self.browser.wait_for(lambda b: self.element("run-seed").text == "7", what="the address's seed")

    def violations(self):
        with open(AXE_SCRIPT, encoding="utf-8") as script:
            self.driver.execute_script(script.read())
        self.driver.set_script_timeout(60)
        return self.driver.execute_async_script("""const done = arguments[arguments.length - 1];
            axe.run(document, { runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa',
                                                                 'best-practice'] } })
              .then((result) => done(result.violations.map((v) => [v.id, v.help, v.nodes.map((n) => n.target)])),
                    (error) => done([['axe failed', String(error), []]]));""")

    def test_axe_finds_nothing_in_the_view(self):
        good = native_run(self.folder, "good", 7)[0]
        self.open_class_view()
        self.assertEqual(self.violations(), [], "the empty view")
        self.pool("Anna: %s\nhallo" % good)
        self.assertEqual(self.violations(), [], "problems and the report")


if __name__ == "__main__":
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    PAGE, NATIVE, AXE_SCRIPT = sys.argv[1], os.path.abspath(sys.argv[2]), sys.argv[3]
    unittest.main(argv=[sys.argv[0]] + sys.argv[4:], verbosity=2)
