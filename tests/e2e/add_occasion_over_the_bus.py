#!/usr/bin/python3
"""Adds an occasion as a screen reader user would, over the accessibility bus alone: the
menu command Edycja > "Dodaj zdarzenie…", the description typed into the field named
"Opis", "Pilne" checked, the button "Dodaj" pressed. Then waits until the occasions list
shows the new row and prints the names of the list's cells."""
import sys
import time

from accessibility_bus import find, find_window


def wait_for(look, what):
    for _ in range(100):
        found = look()
        if found is not None:
            return found
        time.sleep(0.1)
    sys.exit("not found on the bus: " + what)


def press(node):
    actions = node.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    for wanted in ("Press", "press", "click", "Toggle", "toggle"):
        if wanted in names:
            actions.doAction(names.index(wanted))
            return
    actions.doAction(0)


window = find_window()
application = window.getApplication()
press(wait_for(lambda: find(application, "menu item", "Dodaj zdarzenie…"), "the menu item"))
form = wait_for(lambda: next((w for w in application if w is not None and w.name == "Dodaj zdarzenie"), None),
                "the form")
description = wait_for(lambda: find(form, "text", "Opis"), "the field Opis")
description.queryEditableText().setTextContents(sys.argv[1])
press(wait_for(lambda: find(form, "check box", "Pilne"), "the check box Pilne"))
press(wait_for(lambda: find(form, "push button", "Dodaj"), "the button Dodaj"))

occasions = wait_for(lambda: find(window, "tree", "Zdarki w ciągu najbliższych 30 dni:"), "the list")


def cells():
    return [cell.name for cell in occasions if cell is not None]


for _ in range(100):
    if any(sys.argv[1] in name for name in cells()):
        break
    time.sleep(0.1)
print("\n".join(cells()))
