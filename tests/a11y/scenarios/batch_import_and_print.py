"""The batch window in both its modes: last year's files imported into this year's folder at once, then
those clients printed at once, one PDF per client with the client's name on its pages (a machine
without printers: the PDFs go into a folder chosen once), and a summary with each file's error count."""

import os

from korva_a11y import Korva, ScenarioFailure

CLIENTS = [("alpha", "Alpha Hardware"), ("beta", "Beta Books"), ("gamma", "Gamma Gifts")]
PAGE_MARKERS = ["*180310217316*", "*180310227316*", "FP-31 P3", "*18031P417316*"]


def expect(condition, what):
    if not condition:
        raise ScenarioFailure(what)


with Korva(default_directories={"THISYEAR": "files/new", "LASTYEAR": "files/old"}) as k:
    old, new, pdfs = k.path("files", "old"), k.path("files", "new"), k.path("files", "pdf")
    k.write_company_files(*[("prior", os.path.join(old, base + ".D17"), name) for base, name in CLIENTS])
    os.makedirs(pdfs)

    # File, Import Prior Year, Multiple Clients: the window opens at last year's folder.
    k.menu("File", "Import Prior Year", "Multiple Clients")
    batch = k.wait_window(lambda t: t == "Batch Processing")
    for base, _ in CLIENTS:
        k.find("list item", base + ".D17", within=batch)
    k.click("push button", "Select All", within=batch)
    k.click("push button", "Import", within=batch)
    destination = k.wait_window(lambda t: t == "Browse for Destination Directory")
    k.click("push button", "O.K.", within=destination)  # this year's folder
    for base, name in CLIENTS:
        target = os.path.join(new, base + ".D18")
        k.wait_file(target)
        expect('"%s"' % name in k.company_file_items(target), "%s holds its client" % target)
    k._wait(lambda: not any(k.is_showing(w) and k.name(w) == "Batch Processing" for w in k.windows()),
            "the batch window to close after the import")

    # File, Batch Print: this year's folder, every client, all pages.
    k.menu("File", "Batch Print ...")
    batch = k.wait_window(lambda t: t == "Batch Processing")
    k.find("list item", "gamma.D18", within=batch)
    k.click("push button", "Select All", within=batch)
    k.click("push button", "Print", within=batch)
    dialog = k.wait_window(lambda t: t == "Print DC Personal Property Tax")
    current = k.find("radio button", "Print Current Page", within=dialog)
    expect(not current.get_state_set().contains(k.STATE_ENABLED), "Print Current Page is not offered in a batch")
    k.act(k.find("radio button", "Print All Pages", within=dialog))
    k.click("push button", "Print", within=dialog)
    k.choose_folder(pdfs)
    for base, name in CLIENTS:
        pdf = os.path.join(pdfs, base + ".pdf")
        k.wait_file(pdf)
    # The batch never stops for the review's findings; its summary gives each file's error count.
    summary = k.answer("OK", "Errors the review found in each")
    expect(summary.startswith("3 files were printed."), "the summary counts the printed files (%r)" % summary)
    for base, _ in CLIENTS:
        expect(any(line.startswith(os.path.join(new, base + ".D18") + ": ") and "error" in line
                   for line in summary.splitlines()), "the summary gives %s.D18's error count" % base)
    k.wait_window(lambda t: t == "Batch Processing")  # shown again once the batch is done
    for base, name in CLIENTS:
        pages = k.pdf_pages(os.path.join(pdfs, base + ".pdf"))
        expect(len(pages) == 4, "%s.pdf has four pages (it has %d)" % (base, len(pages)))
        for n, (text, marker) in enumerate(zip(pages, PAGE_MARKERS)):
            expect(marker in text, "page %d of %s.pdf is the right form" % (n + 1, base))
            expect(name.upper() in text.upper(), "page %d of %s.pdf names %s" % (n + 1, base, name))

    # Exit: a new, empty return.
    k.click("push button", "Exit", within=batch)
    k._wait(lambda: k.text("Business Name") == "", "an empty return after the batch")
    expect(k.quit() == 0, "the program ends normally")
