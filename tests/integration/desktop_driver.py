"""What the desktop tests drive the real program with: waiting for a condition, the
accessibility bus of a private session, the program on it, and screenshots of part of the
virtual screen."""

import shutil
import subprocess
import time

TIMEOUT = 20


def wait_for(what, probe, timeout=TIMEOUT):
    """probe's first true answer; an AssertionError naming what when none comes in time."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        result = probe()
        if result:
            return result
        time.sleep(0.1)
    raise AssertionError("timed out waiting for " + what)


def start_accessibility_bus():
    """The AT-SPI bus of this private session, with its registry."""
    launcher = shutil.which("at-spi-bus-launcher") or "/usr/libexec/at-spi-bus-launcher"
    process = subprocess.Popen([launcher, "--launch-immediately"], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    wait_for("the accessibility bus", lambda: subprocess.run(
        ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
         "org.a11y.Bus.GetAddress"], capture_output=True).returncode == 0)
    return process


def quillet_application():
    """The program on the accessibility bus, or nothing while it is not there."""
    import pyatspi  # only once the bus is up
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        application = desktop.getChildAtIndex(index)
        if application is not None and application.name == "quillet":
            return application
    return None


def screenshot(path, x, y, width, height):
    subprocess.run(["import", "-window", "root", "-crop",
                    "%dx%d+%d+%d" % (width, height, x, y), "+repage", path], check=True)
    # A click sent at once after the screenshot tool has gone is lost on the virtual
    # desktop; a moment later it arrives.
    time.sleep(0.3)
    return path
