# SPDX-FileCopyrightText: 2026 the sentence-report developers
# SPDX-License-Identifier: MIT
"""The project's tables of the code of others that a program may hold:
cmake/third-party-sources.txt, which gives each file of a source its
licence, and cmake/third-party-licences.txt, which says what each licence
asks (the top of each says what its columns or fields hold). A record
classified by them gives each file its licence's terms.
"""

import collections
import fnmatch
import os

from debian_packages import Failure

Row = collections.namedtuple("Row", "source held licence")
Licence = collections.namedtuple("Licence", "id notice why name text")
# A line of the record with its licence: the expression of its row, and
# the terms of that expression, Licence each.
Classified = collections.namedtuple("Classified", "held licence terms")


def read_sources(path):
    """The rows of the sources table, in order."""
    try:
        with open(path, encoding="utf-8") as lines:
            text = lines.read().splitlines()
    except OSError:
        raise Failure(f"cannot read the table of sources {path}") from None
    rows = []
    for line in text:
        cells = line.split("#")[0].split()
        if not cells or cells[:3] == ["source", "held", "licence"]:
            continue
        if len(cells) < 3:
            raise Failure(f"{path}: '{line}' is not '<source> <held> <licence>'")
        rows.append(Row(cells[0], cells[1], " ".join(cells[2:])))
    return rows


def _unfolded(value):
    """A multi-line field's value as text: each line but the first without
    the space before it, and a line of one full stop an empty line."""
    first, *rest = value.split("\n")
    lines = [first.strip()] + [line[1:] if line.startswith(" ") else line for line in rest]
    return "\n".join("" if line == "." else line for line in lines).strip("\n")


def read_licences(path):
    """The licences table: each licence by its id, as the sources table writes it."""
    from debian.deb822 import Deb822  # python3-debian, where dpkg is

    try:
        with open(path, encoding="utf-8") as paragraphs:
            read = list(Deb822.iter_paragraphs(paragraphs))
    except OSError:
        raise Failure(f"cannot read the table of licences {path}") from None
    licences = {}
    for paragraph in read:
        fields = {name: _unfolded(value) for name, value in paragraph.items()}
        identity = fields.get("Licence", "")
        if fields.get("Notice") not in ("yes", "no"):
            raise Failure(f"{path}: the Notice of '{identity}' is '{fields.get('Notice', '')}', not yes or no")
        if fields["Notice"] == "no" and not fields.get("Why"):
            raise Failure(f"{path}: '{identity}' asks no notice, and says not why (Why)")
        if identity.startswith("LicenseRef-") and not (fields.get("Name") and fields.get("Text")):
            raise Failure(f"{path}: {identity} has no SPDX id, and so needs its Name and Text")
        licences[identity] = Licence(identity, fields["Notice"] == "yes", fields.get("Why", ""),
                                     fields.get("Name", ""), fields.get("Text", ""))
    return licences


def _name_of(file):
    """The file's name as the table's patterns read it: a member of an
    archive as <archive>(<member>)."""
    if file.endswith(")") and "(" in file:
        archive, member = file[:-1].rsplit("(", 1)
        return f"{os.path.basename(archive)}({member})"
    return os.path.basename(file)


def row_of(rows, source, file):
    """The first row of the source whose pattern takes the file, or None."""
    for row in rows:
        if row.source == source and fnmatch.fnmatchcase(_name_of(file), row.held):
            return row
    return None


def terms(expression):
    """The terms of a licence expression of the table: its parts joined by AND."""
    return expression.split(" AND ")


def licence_terms(licences, expression, tables, source):
    """The Licence of each term of the expression, which the licences table
    must know; tables are the paths of the sources and the licences tables."""
    known = []
    for term in terms(expression):
        if term not in licences:
            raise Failure(f"{tables[1]} has no licence '{term}', which {tables[0]} gives {source}")
        known.append(licences[term])
    return known


def classify(record, rows, sources_table, licences, licences_table):
    """Each line of the record with its licence; a file that no row takes
    stops it, naming the file, its package and its source."""
    classified = []
    for held in record:
        row = row_of(rows, held.source, held.file)
        if row is None:
            raise Failure(f"{held.file}, which the link took, is of the package {held.package}, built "
                          f"from the source package {held.source} (version {held.source_version}), "
                          f"which no row of {sources_table} takes")
        classified.append(Classified(held, row.licence, licence_terms(
            licences, row.licence, (sources_table, licences_table), held.source)))
    return classified


def notice_owed(classified):
    """Whether any of its licence's terms asks that its notice go with the program."""
    return any(term.notice for term in classified.terms)
