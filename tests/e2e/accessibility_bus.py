"""What the whole-program checks share on the accessibility bus: the program's window and
the objects in it, found by role and name as a screen reader finds them."""
import sys
import time

import pyatspi


def find_window():
    for _ in range(300):
        desktop = pyatspi.Registry.getDesktop(0)
        for application in desktop:
            if application is None:
                continue
            for window in application:
                if window is not None and window.name == "Zdarki":
                    return window
        time.sleep(0.1)
    sys.exit("no window named Zdarki on the accessibility bus")


def find(node, role, name):
    if node.getRoleName() == role and node.name == name:
        return node
    for child in node:
        found = find(child, role, name) if child is not None and child.getRoleName() != "table" else None
        if found is not None:
            return found
    return None
