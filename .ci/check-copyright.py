# SPDX-FileCopyrightText: 2026 the sentence-report developers
# SPDX-License-Identifier: MIT
"""Reads a .deb's copyright file as Debian's own library reads it,
strictly, and checks what .ci/check-packages asks of it: it is in
Debian's machine-readable format, whole; its comment names each source
of the build's record of what the program holds, with its version, and
where the notices are; and its files are under the Expat licence, whose
text is LICENSE's. Run with the build's python3, Debian's, which has
python3-debian:

  python3 check-copyright.py <copyright> <third-party.record> <LICENSE>

Says what is wrong, and exits 1, or says nothing and exits 0.
"""

import re
import sys

from debian.copyright import Copyright, Error


def words(text):
    """The text with every run of white space one space."""
    return " ".join(text.split())


def problems(copyright_path, record_path, licence_path):
    try:
        with open(copyright_path, encoding="utf-8") as lines:
            copyright = Copyright(lines, strict=True)
    except (Error, ValueError) as error:
        return [f"it is not read whole by a strict reader: {error}"]
    found = []
    comment = words(copyright.header.comment or "")
    if "THIRD-PARTY-NOTICES.txt.gz" not in comment:
        found.append("its comment does not say where the notices are")
    with open(record_path, encoding="utf-8") as record:
        sources = sorted({tuple(line.split("\t")[:2]) for line in record if line.strip()})
    for source, version in sources:
        if f"from {source} {version}, " not in comment:
            found.append(f"its comment does not name {source} {version}, which the program holds")
    everything = copyright.find_files_paragraph("sentence-report")
    if everything is None or everything.license.synopsis != "Expat":
        found.append("its files are not under the Expat licence")
    with open(licence_path, encoding="utf-8") as licence:
        permission = re.sub(r"^.*Copyright \(c\) [^\n]*\n\n", "", licence.read(), count=1, flags=re.S)
    texts = [words(p.license.text) for p in copyright.all_license_paragraphs()
             if p.license.synopsis == "Expat"]
    if texts != [words(permission)]:
        found.append("its Expat licence is not the text of LICENSE")
    return found


if __name__ == "__main__":
    if len(sys.argv) != 4:
        print("usage: check-copyright.py <copyright> <third-party.record> <LICENSE>", file=sys.stderr)
        sys.exit(2)
    wrong = problems(*sys.argv[1:])
    for problem in wrong:
        print(f"{sys.argv[1]}: {problem}", file=sys.stderr)
    sys.exit(1 if wrong else 0)
