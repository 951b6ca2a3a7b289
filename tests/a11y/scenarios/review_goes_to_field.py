"""The review of the return read and used through the accessibility bus: the findings are a table
(severity, where, why), and a finding chosen there and activated with Enter puts its page in front
and its field under the keyboard."""

from korva_a11y import Korva, ScenarioFailure


def expect(condition, what):
    if not condition:
        raise ScenarioFailure(what)


def choose(k, place):
    """Selects the finding whose place is given, as a screen reader does, and presses Enter."""
    findings = k.find("table", "Review findings")
    k.act(k.find("table cell", place, within=findings, showing=False), "Toggle")
    k.press("Return")


with Korva() as k:
    k.click("page tab", "Preparation Notes")
    k.menu("File", "Review Return")
    findings = k.find("table", "Review findings")
    for heading in ("Severity", "Where", "Why"):
        k.find("table column header", heading, within=findings)
    k.find("table cell", "Errors (8)", within=findings)
    k.find("table cell", "The owner's signature date is empty; an unsigned return cannot be filed.",
           within=findings, showing=False)

    # An error of page 1: page 1 comes to the front (from the notes) and the keys go into the
    # identification number.
    choose(k, "frmPage1.TaxpayerIDNo")
    k.press("5", "2")
    k._wait(lambda: k.text("Taxpayer Indentification Code").startswith("52"), "the keys in the number")

    # The list follows the change: the identification number now has 2 of its 9 digits.
    k.find("table cell", "The taxpayer identification number has 2 of 9 digits; a TIN (FEIN or SSN) of 9 "
           "digits is required.", within=k.find("table", "Review findings"), showing=False)

    # Back to the list (the menu entry, as F7 does, puts the keyboard there), then a warning of page 2:
    # the signer's title.
    k.menu("File", "Review Return")
    choose(k, "frmPage2.txtTitle")
    k.press("o", "k")
    k._wait(lambda: k.text("Title") == "ok", "the keys in page 2's title")

    expect(k.quit() == 0, "the program ends normally")
