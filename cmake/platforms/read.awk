# The platform tables' reader itself, which read.sh runs: it reads and
# checks every table of the folder, derives each platform's facts, and
# prints what was asked (read.sh says what each answer and fact is).
#   awk -v what=<names|releases|reprotested|facts> [-v wanted=<platform>]
#       [-v release=<release>] -v folder=<the tables' folder> -f read.awk

function fail(message) { print message > "/dev/stderr"; exit 1 }

# read(<table>, <its columns>): its rows into cell[table, row, column], and
# where[table, row] the file and line of each. The header must name the
# columns, in their order; every row has as many cells.
function read(table, columns,    path, line, number, count, i, names, fields) {
  path = folder "/" table
  rows[table] = 0
  while ((getline line < path) > 0) {
    number++
    sub(/#.*/, "", line)
    count = split(line, fields)
    if (count == 0) continue
    if (!(table in header)) {
      header[table] = count
      for (i = 1; i <= count; i++) names[i] = fields[i]
      if (joined(fields, count) != columns)
        fail("cmake/platforms/" table ", line " number ": the columns are " joined(fields, count) \
             ", not " columns)
      continue
    }
    if (count != header[table])
      fail("cmake/platforms/" table ", line " number ": " count " cells, not " header[table] \
           " (" columns "): " joined(fields, count))
    rows[table]++
    for (i = 1; i <= count; i++) cell[table, rows[table], names[i]] = fields[i]
    where[table, rows[table]] = "cmake/platforms/" table ", line " number
  }
  if (number == 0) fail("cmake/platforms/" table " cannot be read, or is empty")
  close(path)
}

function joined(fields, count,    i, text) {
  text = fields[1]
  for (i = 2; i <= count; i++) text = text " " fields[i]
  return text
}

# key(<table>, <column>): row_of[table, key] for each row; no key twice.
function key(table, column,    r, k) {
  for (r = 1; r <= rows[table]; r++) {
    k = cell[table, r, column]
    if ((table, k) in row_of) fail(where[table, r] ": " column " " k " has a row already")
    row_of[table, k] = r
  }
}

# Each row of the table names a CPU of cpus.txt.
function of_a_cpu(table,    r, a) {
  for (r = 1; r <= rows[table]; r++) {
    a = cell[table, r, "architecture"]
    if (!(("cpus.txt", a) in row_of)) fail(where[table, r] ": " a " is no CPU of cpus.txt")
  }
}

function none(value) { return value == "-" ? "" : value }
function fact(p, name, value) { facts[p, name] = value }
# A list fact's values, a line each.
function add(p, name, value) {
  facts[p, name] = (facts[p, name] == "" ? "" : facts[p, name] "\n") value
}
function new_platform(p) { platforms[++count] = p; known[p] = 1 }

# A platform for each CPU of cpus.txt: linux for the one that runs its
# programs itself, linux-<architecture> for each other.
function linux_platforms(    r, a, e, p, emulator, triplet, suffix, n, i, options, natives) {
  for (r = 1; r <= rows["cpus.txt"]; r++) {
    a = cell["cpus.txt", r, "architecture"]
    if (!(("emulators.txt", a) in row_of)) fail(where["cpus.txt", r] ": " a " has no row in emulators.txt")
    if (!(("baselines.txt", a) in row_of)) fail(where["cpus.txt", r] ": " a " has no row in baselines.txt")
    e = row_of["emulators.txt", a]
    emulator = none(cell["emulators.txt", e, "qemu-user"])
    if (emulator == "" && ++natives > 1)
      fail(where["emulators.txt", e] ": a second CPU that runs its programs itself; only one can")
    p = emulator == "" ? "linux" : "linux-" a
    new_platform(p)
    triplet = cell["cpus.txt", r, "triplet"]
    fact(p, "kind", "linux")
    fact(p, "group", emulator == "" ? "build" : "cross")
    fact(p, "architecture", a)
    fact(p, "triplet", triplet)
    fact(p, "system-processor", cell["cpus.txt", r, "system-processor"])
    fact(p, "file-cpu", cell["cpus.txt", r, "file-cpu"])
    fact(p, "format", cell["cpus.txt", r, "format"])
    suffix = emulator == "" ? "" : "-" triplet
    fact(p, "compiler", "g++" suffix)
    fact(p, "binutils", "binutils" suffix)
    fact(p, "emulator", emulator)
    fact(p, "emulator-package", emulator == "" ? "" : "qemu-user")
    fact(p, "qemu-cpu", none(cell["emulators.txt", e, "cpu"]))
    if (emulator != "" && facts[p, "qemu-cpu"] == "")
      fail(where["emulators.txt", e] ": " a " names no cpu for " emulator)
    n = split(none(cell["baselines.txt", row_of["baselines.txt", a], "recorded"]), options, ",")
    for (i = 1; i <= n; i++) add(p, "baseline", options[i])
  }
  if (natives == 0) fail("cmake/platforms/emulators.txt: no CPU runs its programs itself (qemu-user -)")
}

# windows-<cpu> for each row of windows.txt, built by MinGW-w64, whose
# packages name the triplet's CPU with - for _.
function windows_platforms(    r, p, triplet, machine) {
  for (r = 1; r <= rows["windows.txt"]; r++) {
    p = "windows-" cell["windows.txt", r, "cpu"]
    new_platform(p)
    triplet = cell["windows.txt", r, "triplet"]
    machine = triplet
    sub(/-.*/, "", machine)
    gsub(/_/, "-", machine)
    fact(p, "kind", "windows")
    fact(p, "group", "windows")
    fact(p, "triplet", triplet)
    fact(p, "system-processor", cell["windows.txt", r, "system-processor"])
    fact(p, "file-cpu", cell["windows.txt", r, "cpu"])
    fact(p, "format", cell["windows.txt", r, "format"])
    fact(p, "compiler", "g++-mingw-w64-" machine)
    fact(p, "binutils", "binutils-mingw-w64-" machine)
    fact(p, "emulator", "wine")
    fact(p, "emulator-package", cell["windows.txt", r, "wine"])
    fact(p, "wine-prefix", cell["windows.txt", r, "prefix"])
  }
}

# Which release builds each platform, and with which C library.
function releases(    r, p, v, library, windows) {
  for (r = 1; r <= rows["releases.txt"]; r++) {
    p = cell["releases.txt", r, "platform"]
    v = cell["releases.txt", r, "release"]
    library = cell["releases.txt", r, "c-library"]
    if (!(p in known)) fail(where["releases.txt", r] ": " p " is no platform of the tables")
    if (v !~ /^[0-9]+$/) fail(where["releases.txt", r] ": the release " v " is not a Debian release number")
    if ((p, v) in c_library) fail(where["releases.txt", r] ": " p " on Debian " v " has a row already")
    windows = facts[p, "kind"] == "windows"
    if (windows ? library != "msvcrt" : library !~ /^(musl|glibc)$/)
      fail(where["releases.txt", r] ": " p " cannot link " library \
           (windows ? " (Windows: msvcrt)" : " (Linux: musl or glibc)"))
    c_library[p, v] = library
    add(p, "releases", v)
    built[v] = 1
  }
}

function reprotested(    r, p) {
  for (r = 1; r <= rows["reprotested.txt"]; r++) {
    p = cell["reprotested.txt", r, "platform"]
    if (!(p in known)) fail(where["reprotested.txt", r] ": " p " is no platform of the tables")
  }
}

# The facts of the platform wanted, those of a release for the release.
function print_facts(p,    library, names, i, j, n, m, order, values) {
  if (!(p in known)) {
    names = platforms[1]
    for (i = 2; i <= count; i++) names = names ", " platforms[i]
    fail("cmake/platforms: no platform " p "; the platforms are " names)
  }
  library = ((p, release) in c_library) ? c_library[p, release] : ""
  fact(p, "c-library", library)
  if (library != "") {
    add(p, "debian-packages", facts[p, "compiler"])
    if (facts[p, "emulator-package"] != "") add(p, "debian-packages", facts[p, "emulator-package"])
    if (library == "musl")
      add(p, "debian-packages", facts[p, "group"] == "build" ? "musl-tools" : "musl-dev:" facts[p, "architecture"])
  }
  print "platform=" p
  n = split("kind group architecture triplet system-processor file-cpu format compiler binutils " \
            "emulator emulator-package qemu-cpu wine-prefix c-library", order, " ")
  for (i = 1; i <= n; i++) print order[i] "=" facts[p, order[i]]
  n = split("baseline releases debian-packages", order, " ")
  for (i = 1; i <= n; i++) {
    print order[i] "[]="
    m = split(facts[p, order[i]], values, "\n")
    for (j = 1; j <= m; j++) print order[i] "[]=" values[j]
  }
}

BEGIN {
  read("cpus.txt", "architecture triplet system-processor file-cpu format")
  read("emulators.txt", "architecture qemu-user cpu")
  read("baselines.txt", "architecture recorded")
  read("windows.txt", "cpu triplet system-processor format wine prefix")
  read("releases.txt", "platform release c-library")
  read("reprotested.txt", "platform")
  key("cpus.txt", "architecture")
  key("emulators.txt", "architecture")
  key("baselines.txt", "architecture")
  key("windows.txt", "cpu")
  of_a_cpu("emulators.txt")
  of_a_cpu("baselines.txt")
  linux_platforms()
  windows_platforms()
  releases()
  reprotested()

  if (what == "names") {
    for (i = 1; i <= count; i++) print platforms[i]
  } else if (what == "releases") {
    for (v in built) print v
  } else if (what == "reprotested") {
    for (r = 1; r <= rows["reprotested.txt"]; r++) print cell["reprotested.txt", r, "platform"]
  } else if (what == "facts") {
    print_facts(wanted)
  }
}
