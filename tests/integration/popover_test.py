#!/usr/bin/python3
"""The popover of the real program on the virtual desktop, used as a person and a screen
reader use it: a click on the tray icon opens it under the icon with the seeded day; over
the accessibility bus (AT-SPI) a slacking row is found by its name and its "设为工作"
button pressed, after which the stored work applications hold that application. On the
way it saves screenshots of the popover and its sheets in the output folder.

Run on the virtual desktop inside a private session bus:
    dbus-run-session -- popover_test.py QUILLET_BINARY OUTPUT_FOLDER
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

import seed_store
from desktop_driver import (TIMEOUT, quillet_application, screenshot as screenshot_of,
                            start_accessibility_bus, wait_for)

QUILLET = sys.argv[1] if len(sys.argv) > 1 else "quillet"
OUTPUT = sys.argv[2] if len(sys.argv) > 2 else "."

ACCESSIBILITY_BUS = start_accessibility_bus()
import pyatspi  # noqa: E402  (needs the bus above)


def window_geometry(pattern):
    """x, y, width, height of the first X window whose tree line matches pattern."""
    tree = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True).stdout
    for line in tree.splitlines():
        if re.search(pattern, line):
            match = re.search(r"(\d+)x(\d+)\+-?\d+\+-?\d+\s+\+(-?\d+)\+(-?\d+)", line)
            if match:
                width, height, x, y = (int(value) for value in match.groups())
                return x, y, width, height
    return None


def screenshot(name, area):
    return screenshot_of(os.path.join(OUTPUT, name + ".png"), *area)


class Quillet:
    """The program over a seeded store in temporary XDG folders."""

    def __init__(self, records, lists, language="zh_CN.UTF-8"):
        self.home = tempfile.mkdtemp(prefix="quillet-popover-")
        self.language = language
        self.data = os.path.join(self.home, "data")
        seed_store.seed(self.data, records, lists,
                        {"hasCompletedOnboarding": True, "HasSetAutoStartBefore": True,
                         "LaunchAtLogin": True})
        runtime = os.path.join(self.home, "run")
        os.makedirs(runtime, mode=0o700)
        environment = dict(os.environ, XDG_DATA_HOME=self.data,
                           XDG_CONFIG_HOME=os.path.join(self.home, "config"),
                           XDG_RUNTIME_DIR=runtime, LANG=language, LC_ALL=language,
                           LANGUAGE=language.split(".")[0],
                           QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                           QUILLET_ANALYTICS_URL="http://127.0.0.1:9/analytics.php",
                           QUILLET_APPCAST_URL="http://127.0.0.1:9/appcast.xml")
        self.log = open(os.path.join(self.home, "quillet.log"), "wb")
        self.process = subprocess.Popen([QUILLET], env=environment, stdout=self.log,
                                        stderr=subprocess.STDOUT)
        self.icon = wait_for("the tray icon", lambda: window_geometry(
            r'"quillet": \("quillet" "quillet"\)\s+\d+x\d+\+0\+0'))

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            self.process.wait(TIMEOUT)
        self.log.close()
        # The program's log stays beside the screenshots, to read when a run fails.
        shutil.copy(self.log.name, os.path.join(OUTPUT, "popover-%s.log" % self.language))
        shutil.rmtree(self.home, ignore_errors=True)
        wait_for("the tray icon to go", lambda: window_geometry(
            r'"quillet": \("quillet" "quillet"\)\s+\d+x\d+\+0\+0') is None)

    def click_icon(self):
        x, y, width, height = self.icon
        subprocess.run(["xdotool", "mousemove", str(x + width // 2), str(y + height // 2),
                        "click", "1"], check=True)

    @staticmethod
    def popover_geometry():
        """Where the popover is on screen, or nothing while it is not shown."""
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Quillet$"],
                               capture_output=True, text=True).stdout.split()
        if not found:
            return None
        info = subprocess.run(["xwininfo", "-id", found[0]], capture_output=True,
                              text=True).stdout
        values = [int(re.search(label + r":\s+(-?\d+)", info).group(1))
                  for label in ("Absolute upper-left X", "Absolute upper-left Y", "Width",
                                "Height")]
        return tuple(values)

    def application(self):
        return wait_for("quillet on the accessibility bus", quillet_application)

    def accessible(self, name, role=None, within=None):
        """The first visible accessible of that name (and role) in the program; it may be
        scrolled out of sight."""
        def find():
            root = within or self.application()
            return pyatspi.findDescendant(root, lambda node: node is not None and
                                          (name(node.name) if callable(name) else
                                           node.name == name) and
                                          (role is None or node.getRole() == role) and
                                          node.getState().contains(pyatspi.STATE_VISIBLE))
        return wait_for("an accessible named " + (name.__doc__ if callable(name) else repr(name)),
                        find)

    def press(self, name, role=pyatspi.ROLE_PUSH_BUTTON, within=None):
        node = self.accessible(name, role, within)
        actions = node.queryAction()
        names = [actions.getName(i) for i in range(actions.nActions)]
        index = names.index("Press") if "Press" in names else 0
        self.assert_true(actions.doAction(index), "pressing " + name)

    def scroll(self, clicks):
        """Turns the mouse wheel over the popover's lists: down for positive clicks."""
        x, y, width, height = self.popover_geometry()
        subprocess.run(["xdotool", "mousemove", str(x + width // 2), str(y + height // 2)],
                       check=True)
        button = "5" if clicks > 0 else "4"
        subprocess.run(["xdotool", "click", "--repeat", str(abs(clicks)), "--delay", "30",
                        button], check=True)
        time.sleep(0.5)

    @staticmethod
    def assert_true(value, what):
        if not value:
            raise AssertionError(what)


def seeded_day():
    records = [seed_store.app("org.gnome.TextEditor", "Text Editor", 5400),
               seed_store.app("code", "Visual Studio Code", 2400),
               seed_store.app("org.gnome.Nautilus", "Files", 300),
               seed_store.app("com.google.Chrome", "Chrome", 800),
               seed_store.website("docs.qt.io", 1500),
               seed_store.website("video.example", 2000),
               seed_store.website("news.example", 420)]
    records += [seed_store.app("org.example.Game%d" % i, "Game %d" % i, 900 - 100 * i)
                for i in range(6)]
    lists = {"workApps": ["org.gnome.TextEditor", "code", "org.gnome.Calculator"],
             "workWebsites": ["docs.qt.io"], "ignoredApps": ["org.gnome.Nautilus"],
             # Its websites were read from Chrome today, so they carry Chrome's time.
             seed_store.browsers_read_key(): ["com.google.Chrome"]}
    return records, lists


class PopoverTest(unittest.TestCase):
    def open_popover(self, quillet):
        # The tray may still show the icon of the program before for a moment: click again
        # until the popover shows.
        for _ in range(5):
            quillet.icon = wait_for("the tray icon", lambda: window_geometry(
                r'"quillet": \("quillet" "quillet"\)\s+\d+x\d+\+0\+0'))
            quillet.click_icon()
            try:
                return wait_for("the popover", quillet.popover_geometry, timeout=3)
            except AssertionError:
                continue
        return wait_for("the popover", quillet.popover_geometry, timeout=1)

    def test_the_popover_as_a_person_and_a_screen_reader_use_it(self):
        records, lists = seeded_day()
        quillet = Quillet(records, lists)
        try:
            popover = self.open_popover(quillet)
            icon_x, icon_y, icon_width, icon_height = quillet.icon
            x, y, width, height = popover
            self.assertEqual((width, height), (320, 450))
            self.assertGreaterEqual(y, icon_y + icon_height, "the popover opens under the icon")
            self.assertLessEqual(x, icon_x + icon_width)
            # The seeded day, by the rows' names as a screen reader reads them.
            quillet.accessible("Text Editor, 1h 30m", pyatspi.ROLE_LIST_ITEM)
            quillet.accessible("Game 0, 15m", pyatspi.ROLE_LIST_ITEM)
            screenshot("popover-light", popover)

            # Out of sight is out of the reader's reach too: scroll to the toggle first.
            quillet.scroll(10)
            quillet.press("更多")
            quillet.scroll(10)
            quillet.accessible("Game 5, 6m", pyatspi.ROLE_LIST_ITEM)
            screenshot("popover-more-rows", quillet.popover_geometry())
            quillet.press("收起")
            quillet.scroll(-20)

            browser = quillet.accessible("网页统计, 40m", pyatspi.ROLE_LIST_ITEM)
            browser.queryAction().doAction(0)
            quillet.scroll(4)
            quillet.accessible("video.example, 33m", pyatspi.ROLE_LIST_ITEM)
            screenshot("popover-browser-expanded", quillet.popover_geometry())
            quillet.scroll(-20)

            row = quillet.accessible("Game 1, 13m", pyatspi.ROLE_LIST_ITEM)
            quillet.press("设为工作", within=row)
            wait_for("Game 1 among the stored work applications", lambda: "org.example.Game1" in
                     (seed_store.stored_list(quillet.data, "workApps") or []))
            quillet.accessible("Game 1, 13m", pyatspi.ROLE_LIST_ITEM)

            quillet.press("应用设置")
            quillet.accessible("开机时自动摸起来", pyatspi.ROLE_CHECK_BOX)
            time.sleep(0.4)
            screenshot("settings-popover", quillet.popover_geometry())
            quillet.press("深色", role=None)
            wait_for("the dark tray icon stored", lambda: seed_store.stored_text(
                quillet.data, "trayIconStyle") == "dark")
            subprocess.run(["xdotool", "key", "Escape"], check=True)

            quillet.press("设置主力工作应用")
            quillet.accessible("完成", pyatspi.ROLE_PUSH_BUTTON)
            time.sleep(0.4)
            screenshot("sheet-work-apps", quillet.popover_geometry())
            quillet.press("完成")

            quillet.press("已忽略的应用")
            def restore_button(text):
                "a restore button"
                return text.startswith("恢复 ")
            quillet.accessible(restore_button, pyatspi.ROLE_PUSH_BUTTON)
            time.sleep(0.4)
            screenshot("sheet-ignored-apps", quillet.popover_geometry())
            quillet.press("完成")

            # "离开鱼鱼" ends the program in order.
            quillet.press("应用设置")
            quillet.press("离开鱼鱼")
            self.assertEqual(quillet.process.wait(TIMEOUT), 0)
        finally:
            quillet.stop()

    def test_a_dark_level_in_english(self):
        records = [seed_store.app("org.gnome.TextEditor", "Text Editor", 7200),
                   seed_store.app("org.example.Game", "Game", 300)]
        quillet = Quillet(records, {"workApps": ["org.gnome.TextEditor"]}, "en_US.UTF-8")
        try:
            popover = self.open_popover(quillet)
            row = quillet.accessible("Game, 5m", pyatspi.ROLE_LIST_ITEM)
            quillet.accessible("Mark as work", pyatspi.ROLE_PUSH_BUTTON, within=row)
            quillet.accessible("Pause counting", pyatspi.ROLE_PUSH_BUTTON)
            screenshot("popover-dark-english", popover)
            # A second click on the icon closes the open popover.
            quillet.click_icon()
            wait_for("the popover to close", lambda: quillet.popover_geometry() is None)
        finally:
            quillet.stop()


if __name__ == "__main__":
    os.makedirs(OUTPUT, exist_ok=True)
    try:
        unittest.main(argv=sys.argv[:1], verbosity=2)
    finally:
        ACCESSIBILITY_BUS.terminate()
