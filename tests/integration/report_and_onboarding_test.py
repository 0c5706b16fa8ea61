#!/usr/bin/python3
"""The real program on the virtual desktop, driven through the accessibility bus as a
screen reader would: first-run setup hands its choices to the store; with a stored day,
the report window draws the picture and its copy button puts a 1200 x 800 PNG on the
clipboard. Screenshots of both setup pages and the report window are kept for a look.

Run inside a private D-Bus session on the virtual desktop:
    report_and_onboarding_test.py QUILLET_BINARY SCREENSHOT_FOLDER
"""
import atexit
import datetime
import json
import os
import signal
import sqlite3
import struct
import subprocess
import sys
import tempfile
import time

import pyatspi

import desktop_driver
from desktop_driver import TIMEOUT, quillet_application as quillet_app

REFERENCE_DATE = datetime.datetime(2001, 1, 1, tzinfo=datetime.timezone.utc)


LOGS = []


def fail(message):
    for log in LOGS:
        with open(log, errors='replace') as lines:
            print(lines.read()[-3000:])
    app = quillet_app()
    if app is not None:
        for node in descendants(app):
            try:
                print('%s %r %s' % (node.getRoleName(), node.name,
                                    'showing' if showing(node) else ''))
            except Exception:
                continue
    print('FAILED: ' + message, flush=True)
    sys.exit(1)


def wait_for(what, probe, timeout=TIMEOUT):
    try:
        return desktop_driver.wait_for(what, probe, timeout)
    except AssertionError as timeout_error:
        fail(str(timeout_error))


def descendants(node):
    try:
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is None:
                continue
            yield child
            yield from descendants(child)
    except Exception:
        return


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def find_showing(role, name, exact=True):
    app = quillet_app()
    if app is None:
        return None
    for node in descendants(app):
        try:
            if node.getRole() == role and showing(node) and (
                    node.name == name if exact else name in node.name):
                return node
        except Exception:
            continue
    return None


def press(role, name, exact=True):
    node = wait_for('a control named ' + name, lambda: find_showing(role, name, exact))
    action = node.queryAction()
    action.doAction(0)
    return node


def click(role, name, exact=True):
    """A real click at the middle of the control, as a user makes it."""
    node = wait_for('a control named ' + name, lambda: find_showing(role, name, exact))
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(['xdotool', 'mousemove', str(box.x + box.width // 2),
                    str(box.y + box.height // 2), 'click', '1'], check=True)


def frame(title):
    app = quillet_app()
    if app is None:
        return None
    for i in range(app.childCount):
        window = app.getChildAtIndex(i)
        if window is not None and window.name == title and showing(window):
            return window
    return None


def screenshot(title, path):
    window = wait_for('the window ' + title, lambda: frame(title))
    box = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    desktop_driver.screenshot(path, box.x, box.y, box.width, box.height)
    print('screenshot: ' + path, flush=True)


def png_size(data):
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        return None
    return struct.unpack('>II', data[16:24])


class Program:
    def __init__(self, binary, home):
        self.binary = binary
        self.home = home
        self.process = None

    def start(self):
        environment = dict(os.environ)
        environment.update({
            'XDG_DATA_HOME': os.path.join(self.home, 'data'),
            'XDG_CONFIG_HOME': os.path.join(self.home, 'config'),
            'XDG_RUNTIME_DIR': os.path.join(self.home, 'runtime'),
            'XDG_DATA_DIRS': os.path.join(self.home, 'empty-data-dirs'),
            'LANG': 'zh_CN.UTF-8',
            'QT_LINUX_ACCESSIBILITY_ALWAYS_ON': '1',
        })
        for name in ('LC_ALL', 'LC_MESSAGES', 'LANGUAGE', 'QT_QPA_PLATFORM', 'WAYLAND_DISPLAY'):
            environment.pop(name, None)
        self.log = open(os.path.join(self.home, 'quillet.log'), 'ab')
        LOGS[:] = [self.log.name]
        self.process = subprocess.Popen([self.binary], env=environment, stdout=self.log,
                                        stderr=subprocess.STDOUT)
        wait_for('the program on the accessibility bus', quillet_app)

    def stop(self):
        self.process.send_signal(signal.SIGTERM)
        if self.process.wait(timeout=TIMEOUT) != 0:
            fail('the program ended with %d' % self.process.returncode)
        self.log.close()

    def store(self):
        return sqlite3.connect(os.path.join(self.home, 'data', 'quillet', 'preferences.sqlite3'))


def stored(program, key):
    with program.store() as db:
        row = db.execute('SELECT kind, value FROM preferences WHERE key = ?', (key,)).fetchone()
    return row


def seed_today(program):
    now = datetime.datetime.now(datetime.timezone.utc)
    seconds = (now - REFERENCE_DATE).total_seconds()

    def record(identifier, name, duration):
        return {'bundleIdentifier': identifier, 'appName': name, 'duration': duration,
                'createdAt': seconds - duration, 'lastUpdated': seconds, 'isWork': False,
                'dataVersion': 2, 'usageType': 'app'}

    day = [record('code', 'Visual Studio Code', 5400), record('org.gnome.Terminal', 'Terminal', 2400),
           record('org.mozilla.firefox', 'Firefox', 1800), record('org.example.Game', 'Game', 1500),
           record('org.example.Chat', 'Chat', 900), record('org.example.Music', 'Music', 300)]
    key = 'usage_' + datetime.datetime.now().strftime('%Y-%m-%d')
    with program.store() as db:
        db.execute('INSERT OR REPLACE INTO preferences (key, kind, value) VALUES (?, ?, ?)',
                   (key, 'data', json.dumps(day).encode()))
        db.execute('INSERT OR REPLACE INTO preferences (key, kind, value) VALUES (?, ?, ?)',
                   ('workApps', 'array', json.dumps(['code', 'org.gnome.Terminal'])))


def click_tray_icon(pid):
    """Clicks the program's own icon in the tray: its small window (other programs may have
    icons beside it)."""
    for window in subprocess.run(['xdotool', 'search', '--pid', str(pid)], capture_output=True,
                                 text=True).stdout.split():
        geometry = subprocess.run(['xdotool', 'getwindowgeometry', '--shell', window],
                                  capture_output=True, text=True).stdout
        values = dict(line.split('=') for line in geometry.split())
        width, height = int(values['WIDTH']), int(values['HEIGHT'])
        if 8 <= width <= 48 and 8 <= height <= 48:
            subprocess.run(['xdotool', 'mousemove', '--window', window, str(width // 2),
                            str(height // 2), 'click', '1'], check=True)
            return


def open_popover(program, opened):
    """Clicks the tray icon until the popover shows: the tray may take a moment to embed
    the icon after the program starts."""
    for _ in range(5):
        click_tray_icon(program.process.pid)
        deadline = time.monotonic() + 3
        while time.monotonic() < deadline:
            if opened():
                return
            time.sleep(0.2)
    fail('the popover did not open')


def main():
    binary, screenshots = sys.argv[1], sys.argv[2]
    program = None

    def stop_on_failure():
        if program is not None and program.process is not None and program.process.poll() is None:
            program.process.kill()
    atexit.register(stop_on_failure)
    os.makedirs(screenshots, exist_ok=True)
    with tempfile.TemporaryDirectory() as home:
        for folder in ('data', 'config', 'runtime', 'empty-data-dirs'):
            os.makedirs(os.path.join(home, folder))
        os.chmod(os.path.join(home, 'runtime'), 0o700)
        program = Program(binary, home)

        # First run: the welcome page, then the settings page, then "开始使用".
        program.start()
        screenshot('Quillet - 欢迎使用', os.path.join(screenshots, 'onboarding-welcome.png'))
        press(pyatspi.ROLE_PUSH_BUTTON, '下一步')
        wait_for('the second page', lambda: find_showing(pyatspi.ROLE_PUSH_BUTTON, '开始使用'))
        time.sleep(0.5)  # the page fades in
        screenshot('Quillet - 欢迎使用', os.path.join(screenshots, 'onboarding-settings.png'))
        press(pyatspi.ROLE_CHECK_BOX, '帮助鱼鱼变得更聪明')
        press(pyatspi.ROLE_PUSH_BUTTON, '开始使用')
        wait_for('onboarding to be stored',
                 lambda: stored(program, 'hasCompletedOnboarding') == ('bool', 1))
        wait_for('the onboarding window to close', lambda: frame('Quillet - 欢迎使用') is None)
        if stored(program, 'analyticsEnabled') != ('bool', 0):
            fail('the statistics switch was not handed on: %r' % (stored(program, 'analyticsEnabled'),))
        program.stop()

        # A stored day, then the report window from the popover.
        seed_today(program)
        program.start()
        open_popover(program, lambda: find_showing(pyatspi.ROLE_PUSH_BUTTON, '分享', exact=False))
        click(pyatspi.ROLE_PUSH_BUTTON, '分享', exact=False)
        wait_for('the picture', lambda: find_showing(pyatspi.ROLE_PUSH_BUTTON, '复制图片到剪贴板')
                 and find_showing(pyatspi.ROLE_IMAGE, '今日摸鱼报告'))
        time.sleep(0.5)
        screenshot('今日摸鱼报告分享图', os.path.join(screenshots, 'report-window.png'))

        press(pyatspi.ROLE_PUSH_BUTTON, '复制图片到剪贴板')
        wait_for('the copied state', lambda: find_showing(pyatspi.ROLE_PUSH_BUTTON, '已复制！'))
        clipboard = subprocess.run(['xclip', '-selection', 'clipboard', '-t', 'image/png', '-o'],
                                   capture_output=True, timeout=TIMEOUT)
        size = png_size(clipboard.stdout)
        if size != (1200, 800):
            fail('the clipboard holds no 1200 x 800 PNG but %r' % (size,))
        with open(os.path.join(screenshots, 'report-clipboard.png'), 'wb') as picture:
            picture.write(clipboard.stdout)
        wait_for('the copy button to turn back',
                 lambda: find_showing(pyatspi.ROLE_PUSH_BUTTON, '复制图片到剪贴板'), timeout=5)
        program.stop()
    print('PASSED', flush=True)


if __name__ == '__main__':
    main()
