#!/usr/bin/python3
"""Prints the error boxes that the application named by the argument shows,
as a screen reader finds them through AT-SPI: one line for each box, its
title, a tab, then its text. With no argument it prints nothing, but brings
up the accessibility bus and its registry, which a program must find there
when it starts.

    error_boxes.py [APPLICATION]
"""

import sys

import pyatspi


def shown(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def box_text(box):
    return " ".join(child.name for child in box if child is not None and child.getRole() == pyatspi.ROLE_LABEL)


def main():
    desktop = pyatspi.Registry.getDesktop(0)
    if len(sys.argv) < 2:
        return
    for application in desktop:
        if application is None or application.name != sys.argv[1]:
            continue
        for window in application:
            if window is not None and window.getRole() == pyatspi.ROLE_ALERT and shown(window):
                print(f"{window.name}\t{box_text(window)}")


main()
