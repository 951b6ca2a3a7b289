"""A field set through the accessibility bus (as voice input or a screen reader sets it) reaches the
return: the title says it changed, and Save writes the new text."""

from korva_a11y import Korva, ScenarioFailure


def expect(condition, what):
    if not condition:
        raise ScenarioFailure(what)


with Korva() as k:
    target = k.path("files", "Hardware.D18")

    # A new return: the first save asks for a file name.
    k.set_text("Business Name", "Voice Typed Hardware")
    k.wait_title("KORVA - 2018 NEW -- NOT SAVED and HAS CHANGED")
    k.menu("File", "Save")
    k.choose_file(target, "Save")
    k.wait_title("KORVA - 2018 using %s (Unchanged)" % target)
    expect('"Voice Typed Hardware"' in k.company_file_items(target), "the saved file holds the name set by voice")

    # A saved return: the change is marked and Save writes it without a question.
    k.set_text("Business Name", "Second \"Name\"")
    expect(k.text("Business Name") == "Second 'Name'", "a double quote arrives as an apostrophe")
    k.wait_title("KORVA - 2018 using %s (Changed)" % target)
    k.menu("File", "Save")
    k.wait_title("KORVA - 2018 using %s (Unchanged)" % target)
    items = k.company_file_items(target)
    expect('"Second \'Name\'"' in items, "the saved file holds the second name")
    expect('"Voice Typed Hardware"' not in items, "the first name is gone")

    expect(k.quit() == 0, "the program ends normally")
