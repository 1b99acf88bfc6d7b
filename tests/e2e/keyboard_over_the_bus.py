#!/usr/bin/python3
"""A keyboard user's steps (keys sent to the X server with xdotool) and what a screen reader
hears of them over the accessibility bus: the objects named, their descriptions, the focused
object, and the events that tell a change. Each check prints what it found; the first one
that fails ends the script with its reason.

  keyboard_over_the_bus.py reason      the form's reason read and announced as it changes
  keyboard_over_the_bus.py focus       the focus after add, change, remove, Esc from a menu
                                       and a file change: on the list, its row chosen
  keyboard_over_the_bus.py notice      an add beyond the list's days is told
  keyboard_over_the_bus.py cancel      the names of the search box's buttons (Qt's own)
  keyboard_over_the_bus.py width       the form with long descriptions fits the screen
  keyboard_over_the_bus.py details     the pictures' and labels' names, the calendars' state and
                                       the scroll bar's description step by step"""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

from accessibility_bus import find, find_window

heard = []  # (event type, the object's role, its name, what the event carries)


def listen(event):
    try:
        heard.append((event.type, event.source.getRoleName(), event.source.name, str(event.any_data)))
    except Exception:  # an object gone while its event was queued
        pass


for kind in ("object:property-change:accessible-description", "object:property-change:accessible-name",
             "object:state-changed:focused", "focus:"):
    pyatspi.Registry.registerEventListener(listen, kind)


def pump(seconds):
    """Lets the events come in for a while."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def keys(*names):
    for name in names:
        subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)
        pump(0.3)


def typed(text):
    subprocess.run(["xdotool", "type", "--delay", "50", text], check=True)
    pump(0.3)


def wait_for(look, what, seconds=10):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = look()
        if found:
            return found
        pump(0.1)
    focused = [(e[1], e[2]) for e in heard if e[0].startswith("object:state-changed:focused")]
    sys.exit("not found on the bus: %s (the focus went to %r)" % (what, focused[-5:]))


def menu_item_focused(name):
    item = find(window, "menu item", name)
    return item is not None and item.getState().contains(pyatspi.STATE_FOCUSED)


def open_the_edit_menu(from_the_list=True):
    """Alt+E, until the menu stays open: under a busy X server a menu may close again as it
    opens (the focus back on the list), and the keys are then pressed once more."""
    for _ in range(3):
        if from_the_list:
            focus_on_the_list("before the menu")  # the window takes keys
        keys("alt+e")
        end = time.monotonic() + 3
        while time.monotonic() < end and not menu_item_focused("Zdarki.TXT"):
            pump(0.1)
        pump(0.5)
        if menu_item_focused("Zdarki.TXT"):
            return
    wait_for(lambda: menu_item_focused("Zdarki.TXT"), "the menu Edycja open", 0)


def top_window(name):
    return next((w for w in application if w is not None and w.name == name), None)


def focused_in(node):
    """The focused object under node, the node itself included (a table's cells too)."""
    if node.getState().contains(pyatspi.STATE_FOCUSED):
        return node
    for child in node:
        if child is not None:
            found = focused_in(child)
            if found is not None:
                return found
    return None


def focus_on_the_list(step):
    """The focus is on the occasions list or its current row's cell, and a row is chosen."""
    def chosen():
        focused = focused_in(occasions)
        rows = [cell.name for cell in occasions
                if cell is not None and cell.getState().contains(pyatspi.STATE_SELECTED)]
        return (focused, rows) if focused is not None and rows else None
    focused, rows = wait_for(chosen, "the focus on the list with a chosen row " + step, 5)
    print("%s: focus on %s %r, chosen %s" % (step, focused.getRoleName(), focused.name, rows))
    return rows


window = find_window()
application = window.getApplication()
occasions = wait_for(lambda: find(window, "tree", "Zdarki w ciągu najbliższych 30 dni:"), "the list")
what = sys.argv[1]

if what == "reason":
    open_the_edit_menu()
    keys("d")
    form = wait_for(lambda: top_window("Dodaj zdarzenie"), "the form")
    field = wait_for(lambda: find(form, "text", "Opis"), "the field Opis")
    heard.clear()
    typed("x")
    reason = "Opis musi mieć co najmniej dwa znaki."
    wait_for(lambda: find(form, "label", reason), "the reason as a label's words")
    wait_for(lambda: field.description == reason, "the reason as the field's description")
    pump(0.5)
    print("after one character: %r; events: %r" % (field.description, heard))
    if not any(e[0].endswith("accessible-description") and e[2] == "Opis" for e in heard):
        sys.exit("no description change on the field Opis told the reason: %r" % heard)
    heard.clear()
    keys("Return")  # a refused line: nothing added, the reason said again
    pump(0.5)
    if top_window("Dodaj zdarzenie") is None:
        sys.exit("Enter closed the form on a refused line")
    if not any(e[0].endswith("accessible-description") and e[2] == "Opis" for e in heard):
        sys.exit("Enter on a refused line did not tell the reason again: %r" % heard)
    heard.clear()
    typed("y")
    wait_for(lambda: field.description == "", "the reason gone once the line can be added")
    pump(0.5)
    if not any(e[0].endswith("accessible-description") and e[2] == "Opis" for e in heard):
        sys.exit("no event told that the reason went: %r" % heard)
    line = wait_for(lambda: find(form, "label", "0000.12.20 xy"), "the line as a label's words")
    print("the line read as %r, described as %r" % (line.name, line.description))
    keys("Escape")
elif what == "focus":
    focus_on_the_list("at start-up")
    # A menu left by Esc keeps the focus on the menu bar; the command taken from it after
    # that leaves the focus on the list all the same.
    open_the_edit_menu()
    keys("Escape")
    open_the_edit_menu(from_the_list=False)
    keys("d")
    form = wait_for(lambda: top_window("Dodaj zdarzenie"), "the form")
    typed("Urodziny Ani")
    keys("Return")
    rows = focus_on_the_list("after an add")
    if not any("Urodziny Ani" in row for row in rows):
        sys.exit("the row added is not the chosen one: %r" % rows)
    keys("F2")
    form = wait_for(lambda: top_window("Zmień zdarzenie"), "the change form")
    keys("End")
    typed(" i Oli")
    keys("Return")
    rows = focus_on_the_list("after a change")
    if not any("Urodziny Ani i Oli" in row for row in rows):
        sys.exit("the row changed is not the chosen one: %r" % rows)
    keys("Delete")
    question = wait_for(lambda: top_window("Usuń zdarzenie"), "the question")
    remove = wait_for(lambda: find(question, "push button", "Usuń"), "the button Usuń")
    remove.queryAction().doAction(0)
    wait_for(lambda: top_window("Usuń zdarzenie") is None, "the question closed")
    rows = focus_on_the_list("after a removal")
    if any("Urodziny Ani" in row for row in rows):
        sys.exit("the removed row is still chosen: %r" % rows)
    open_the_edit_menu()
    keys("Escape", "Escape")
    focus_on_the_list("after Esc from the menu")
    # Another program saves the file as editors do: a new file renamed over the old one.
    with open("zdarki.txt", "rb") as occasions_file:
        before = occasions_file.read()
    with open("zdarki.txt.new", "wb") as occasions_file:
        occasions_file.write(before + b"0000.12.21 Imieniny Tomka\r\n")
    os.replace("zdarki.txt.new", "zdarki.txt")
    wait_for(lambda: any(cell is not None and "Imieniny Tomka" in cell.name for cell in occasions),
             "the row written by another program")
    focus_on_the_list("after the file changed")
elif what == "notice":
    open_the_edit_menu()
    keys("d")
    form = wait_for(lambda: top_window("Dodaj zdarzenie"), "the form")
    keys("alt+d")
    typed("01062025")
    keys("alt+o")
    typed("Urodziny Ani")
    heard.clear()
    keys("Return")
    told = "Dodano: 1 czerwca 2025, za 163 dni, poza listą 30 dni"
    wait_for(lambda: find(window, "label", told), "the notice as a label's words")
    wait_for(lambda: occasions.description == told, "the notice as the list's description")
    pump(0.5)
    if not any(e[0].endswith("accessible-description") and e[1] == "tree" for e in heard):
        sys.exit("no event told the notice: %r" % heard)
    print("told: %r" % told)
    focus_on_the_list("after the add")
elif what == "cancel":
    keys("alt+s")
    box = wait_for(lambda: next((w for w in application if w is not None and w.getRoleName() == "dialog"), None),
                   "the search box")
    buttons = wait_for(lambda: [n.name for n in pyatspi.findAllDescendants(box, lambda n: n.getRoleName() == "push button")],
                       "the search box's buttons")
    print("buttons: " + ",".join(sorted(buttons)))
    keys("Escape")
elif what == "width":
    # The form holding descriptions of each length, on the screen the X server has.
    screen = int(subprocess.run(["xdotool", "getdisplaygeometry"], capture_output=True, text=True,
                                check=True).stdout.split()[0])
    words = "Urodziny Kasi i Łucji w Gdańsku, "
    for length in (0, 100, 200, 255):
        open_the_edit_menu()
        keys("d")
        form = wait_for(lambda: top_window("Dodaj zdarzenie"), "the form")
        field = wait_for(lambda: find(form, "text", "Opis"), "the field Opis")
        field.queryEditableText().setTextContents((words * 8)[:length])
        pump(0.5)
        width = form.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).width
        buttons = [find(form, "push button", name) for name in ("Dodaj", "Anuluj")]
        right = max(b.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).x +
                    b.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).width for b in buttons)
        print("%d characters: the form %d px wide on a screen of %d px, its buttons end at %d" %
              (length, width, screen, right))
        if width > screen or right > screen:
            sys.exit("the form does not fit the screen")
        keys("Escape")
        wait_for(lambda: top_window("Dodaj zdarzenie") is None, "the form closed")
elif what == "details":
    # Each thing named once, by what it shows; the calendars readable; one description change
    # of the scroll bar per browse step, its weekday and date of the same day.
    # (A calendar is named by the label over it, as a field by its label: not counted.)
    names = {}
    for node in pyatspi.findAllDescendants(window, lambda n: n.getRoleName() in ("image", "label", "filler")):
        if node.name:
            names.setdefault(node.name, []).append(node.getRoleName())
    print("pictures: " + ",".join(sorted(n for n, roles in names.items() if "image" in roles or "filler" in roles)))
    print("twice: " + ",".join(sorted(n for n, roles in names.items() if len(roles) > 1)))
    for table in pyatspi.findAllDescendants(window, lambda n: n.getRoleName() == "table"):
        state = table.getState()
        print("calendar %s: enabled=%s sensitive=%s" % (table.name, state.contains(pyatspi.STATE_ENABLED),
                                                        state.contains(pyatspi.STATE_SENSITIVE)))
    bar = find(window, "scroll bar", "Przeglądaj dni")
    for step in (1, 2):
        heard.clear()
        bar.queryValue().currentValue = float(step)
        pump(2)
        told = [e for e in heard if e[0].endswith("accessible-description") and e[1] == "scroll bar"]
        print("step %d: %d description changes, now %r" % (step, len(told), bar.description))
else:
    sys.exit("unknown check " + what)
