"""A finding of Schedule A chosen in the review through the accessibility bus: the schedules come to
the front on the finding's location, with its cell the grid's active cell. Printing the return with
errors then asks first; Cancel prints nothing."""

import re
import time

from korva_a11y import Korva, ScenarioFailure

WHERE = "Schedule A L3 row 17 col 5"  # the faulty file's one error: a row without its original cost
ROW, COLUMN = 17, 5


def expect(condition, what):
    if not condition:
        raise ScenarioFailure(what)


def count(k, findings, group):
    """The number a group row of the review list gives ("Warnings (3)"), 0 when the group is absent."""
    for r in range(findings.get_n_rows()):
        match = re.fullmatch(r"%s \((\d+)\)" % group, k.cell_text(findings, r + 1, 1))
        if match:
            return int(match.group(1))
    return 0


with Korva() as k:
    client = k.path("files", "Faulty.D18")
    k.write_company_files(("faulty", client, "Capitol Hill Hardware"))
    k.menu("File", "Open ...")
    k.choose_file(client, "Open")
    k.wait_title("KORVA - 2018 using %s (Unchanged)" % client)

    k.menu("File", "Review Return")
    findings = k.find("table", "Review findings")
    k.find("table cell", WHERE, within=findings, showing=False)
    errors, warnings = count(k, findings, "Errors"), count(k, findings, "Warnings")
    expect(errors >= 1, "the review counts the error")

    # The finding chosen as a screen reader does, then Enter.
    k.act(k.find("table cell", WHERE, within=findings, showing=False), "Toggle")
    k.press("Return")

    # The schedules in front on location 3, whose row 17 the grid shows, its cost cell active.
    k._wait(lambda: k.current_tab() == "Schedules - Loc. 3",
            lambda: "the tab \"Schedules - Loc. 3\" to be the current one (it is %r)" % k.current_tab())
    grid = k.grid("Schedule A")
    k.wait_cells(grid, {(ROW, 2): "Item 17", (ROW, 3): "07-2016", (ROW, COLUMN): "0.00", (1, 2): ""})
    active = k.wait_active_cell(grid, (ROW, COLUMN))
    expect(active == (ROW, COLUMN), "row %d, column %d is the active cell (it is %s)" % (ROW, COLUMN, active))

    # Printing page 2 asks first: the errors listed by their place, the warnings counted.
    k.menu("File", "Print ...")
    dialog = k.wait_window(lambda t: t == "Print DC Personal Property Tax")
    k.act(k.find("radio button", "Print Selected Pages", within=dialog))
    k.act(k.find("check box", "Print Page 2", within=dialog))
    k.click("push button", "Print", within=dialog)
    gate = k.wait_window(lambda t: t == "Review Before Printing")
    listed = k.find("table", "Errors", within=gate)
    for heading in ("Where", "Why"):
        k.find("table column header", heading, within=listed)
    wheres = [k.cell_text(listed, r + 1, 1) for r in range(listed.get_n_rows())]
    expect(WHERE in wheres, "the question lists the error at %s (it lists %s)" % (WHERE, wheres))
    expect(len(wheres) == errors, "the question lists the review's %d errors (it lists %s)" % (errors, wheres))
    counted = "No warnings." if warnings == 0 else "%d warning%s:" % (warnings, "" if warnings == 1 else "s")
    k.find("label", counted, within=gate, exact=False)
    attachments = k.find("list", "Attachments to enclose", within=gate)
    expect(attachments.get_child_count() >= 1, "the balance sheet is listed to enclose (line 6 is over 225,000)")
    review = k.find("push button", "Review", within=gate)
    expect(review.get_state_set().contains(k.STATE_DEFAULT), "Review is the default button")
    k.find("push button", "Print anyway", within=gate)

    k.click("push button", "Cancel", within=gate)
    # Cancel ends the printing: the question and the print dialog close, and nothing prints (a job on
    # this machine, which has no printers, would ask for the PDF's name and show its status).
    k._wait(lambda: not any(k.is_showing(w) and k.name(w) == "Review Before Printing" for w in k.windows()),
            "the question to close")
    time.sleep(2)
    others = [k.name(w) for w in k.windows() if k.is_showing(w) and w is not k.main]
    expect(not others, "after Cancel only the main window shows (there is %s)" % others)
    expect(not k.file_dialog_showing(), "no file dialog asks for a PDF's name")

    expect(k.quit() == 0, "the program ends normally")
