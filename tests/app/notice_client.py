#!/usr/bin/python3
"""Reads an application's notifications through AT-SPI as a screen reader
does, keeping the names it has read the way libatspi's cache keeps them.

    notice_client.py listen APPLICATION
        Prints "listening" once its listeners are registered, "toolkit NAME
        VERSION" with the application's first event, then one line per event
        of a notification of the application, as it comes: "name-change" with
        the kind of value the event carries ("text", tab, the text; "object";
        or the value's type), and "heard", tab, the name the client then
        holds, when the notification starts showing.
    notice_client.py digits APPLICATION
        Prints the digit labels' names, left to right, read afresh.
"""

import sys

import pyatspi


def of_application(accessible, name):
    try:
        return accessible is not None and accessible.getApplication().name == name
    except Exception:
        return False


def say(line):
    print(line, flush=True)


def listen(name):
    toolkit_told = False

    def on_event(event):
        nonlocal toolkit_told
        source = event.source
        if not of_application(source, name):
            return
        if not toolkit_told:
            application = source.getApplication()
            say(f"toolkit {application.toolkitName} {application.toolkitVersion}")
            toolkit_told = True
        if source.getRole() != pyatspi.ROLE_NOTIFICATION:
            return
        if event.type.startswith("object:property-change:accessible-name"):
            value = event.any_data
            if isinstance(value, str):
                say(f"name-change\ttext\t{value}")
            elif isinstance(value, pyatspi.Accessible):
                say("name-change\tobject")
            else:
                say(f"name-change\t{type(value).__name__}")
        elif event.type.startswith("object:state-changed:showing") and event.detail1:
            say(f"heard\t{source.name}")

    pyatspi.Registry.registerEventListener(
        on_event, "object:state-changed:showing", "object:property-change:accessible-name")
    say("listening")
    pyatspi.Registry.start()


def digits(name):
    def labels(accessible):
        for child in accessible:
            if child is None:
                continue
            if child.getRole() == pyatspi.ROLE_LABEL:
                yield child
            yield from labels(child)

    for application in pyatspi.Registry.getDesktop(0):
        if application is None or application.name != name:
            continue
        found = [label for label in labels(application) if len(label.name) == 1 and label.name.isdigit()]
        found.sort(key=lambda label: label.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).x)
        say(", ".join(label.name for label in found))
        return
    sys.exit(f"no application named {name}")


def main():
    mode, name = sys.argv[1:3]
    {"listen": listen, "digits": digits}[mode](name)


main()
