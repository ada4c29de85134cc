# SPDX-FileCopyrightText: 2026 the sentence-report developers
# SPDX-License-Identifier: MIT
#
# The report as a python program, as a python user would write it.
import re; s = "Am  plecat       la  mare"; w = [x for x in re.split(r"[., !?]+", s) if x]; print(f"contine {len(w)} cuvinte", *w, sep="\n"); print(re.sub(" +", " ", s), end="")
