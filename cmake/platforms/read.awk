# SPDX-FileCopyrightText: 2026 the sentence-report developers
# SPDX-License-Identifier: MIT
#
# The platform tables' reader itself, which read.sh runs: it reads and
# checks every table of the folder, derives each platform's facts, and
# prints what was asked (read.sh says what each answer and fact is).
# What dpkg-architecture says reaches it in its environment, from read.sh:
#   BUILD_ARCHITECTURE   this machine's own CPU (DEB_BUILD_ARCH)
#   DEBIAN_ARCHITECTURES Debian's GNU/Linux architectures, parted by spaces
#   HOST_FACTS           for the platform asked for, DEB_HOST_<NAME>=<value> a line
#   awk -v what=<names|presets|preset|releases|reprotested|facts> [-v wanted=<platform>]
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

# holds(<table>, <column>, <pattern>, <what it must be>): every cell of
# the column matches the pattern.
function holds(table, column, pattern, what,    r) {
  for (r = 1; r <= rows[table]; r++)
    if (cell[table, r, column] !~ pattern)
      fail(where[table, r] ": " column " " cell[table, r, column] " is not " what)
}

function none(value) { return value == "-" ? "" : value }
function fact(p, name, value) { facts[p, name] = value }
# A list fact's values, a line each.
function add(p, name, value) {
  facts[p, name] = (facts[p, name] == "" ? "" : facts[p, name] "\n") value
}
function new_platform(p) { platforms[++count] = p; known[p] = 1 }
# The name of a Linux CPU's platform here: linux for this machine's own.
function linux_name(a) { return a == build ? "linux" : "linux-" a }

# The CPUs of cpus.txt, each an architecture of Debian's, and the
# values each column can hold.
function check_cpus(    r, a) {
  for (r = 1; r <= rows["cpus.txt"]; r++) {
    a = cell["cpus.txt", r, "architecture"]
    if (!(a in debian)) fail(where["cpus.txt", r] ": " a " is no Debian architecture of GNU/Linux " \
                             "(dpkg-architecture -L -W gnu-linux-any)")
  }
  holds("cpus.txt", "file-cpu", "^[a-z0-9_]+$", "a CPU's name in a file name")
  holds("cpus.txt", "system-processor", "^([a-z0-9_]+|-)$", "a CPU's name, or -")
  holds("cpus.txt", "qemu-user", "^qemu-[a-z0-9_]+$", "a program of qemu-user (qemu-<cpu>)")
  holds("cpus.txt", "format", "^elf(32|64)-[a-z0-9-]+$", "an ELF format, in objdump's words")
  holds("cpus.txt", "debian", "^([0-9]+(,[0-9]+)*|port|-)$",
        "Debian releases parted by commas, port, or -")
  holds("windows.txt", "cpu", "^[a-z0-9]+$", "a CPU's name in a file name")
  holds("windows.txt", "triplet", "^[a-z0-9_]+-w64-mingw32$", "a MinGW-w64 triplet")
  holds("windows.txt", "format", "^pei-[a-z0-9-]+$", "a Windows format, in objdump's words")
  holds("windows.txt", "wine", "^wine(32|64)?(:[a-z0-9]+)?$", "a Debian package of wine")
  holds("windows.txt", "prefix", "^win(32|64)$", "a kind of wine prefix, win32 or win64")
}

# A platform for each CPU of cpus.txt: linux for the one that runs its
# programs itself, this machine's own, linux-<architecture> for each
# other. Its compilers' packages name its triplet with - for _.
function linux_platforms(    r, a, p, triplet, suffix, n, i, released) {
  if (!(("cpus.txt", build) in row_of))
    fail("cmake/platforms/cpus.txt has no row for this machine's own CPU, " build)
  for (r = 1; r <= rows["cpus.txt"]; r++) {
    a = cell["cpus.txt", r, "architecture"]
    p = linux_name(a)
    new_platform(p)
    fact(p, "kind", "linux")
    fact(p, "group", p == "linux" ? "build" : "cross")
    fact(p, "architecture", a)
    fact(p, "file-cpu", cell["cpus.txt", r, "file-cpu"])
    fact(p, "system-processor", none(cell["cpus.txt", r, "system-processor"]))
    fact(p, "format", cell["cpus.txt", r, "format"])
    fact(p, "debian-port", cell["cpus.txt", r, "debian"] == "port" ? "yes" : "")
    if (cell["cpus.txt", r, "debian"] ~ /^[0-9]/) {
      n = split(cell["cpus.txt", r, "debian"], released, ",")
      for (i = 1; i <= n; i++) add(p, "debian-releases", released[i])
    }
    if (p != "linux") {
      fact(p, "emulator", cell["cpus.txt", r, "qemu-user"])
      fact(p, "emulator-package", "qemu-user")
    }
  }
}

# The facts that dpkg-architecture gives of the platform's CPU, which
# read.sh asked for the platform wanted alone: its triplet, and from it
# the names of its compilers' packages; its bits, which its format must
# say too; and its GNU CPU, the system processor where the table names
# none.
function debian_facts(p,    lines, n, i, name, value, host, triplet, suffix) {
  n = split(ENVIRON["HOST_FACTS"], lines, "\n")
  for (i = 1; i <= n; i++) {
    name = lines[i]
    sub(/=.*/, "", name)
    value = substr(lines[i], length(name) + 2)
    host[name] = value
  }
  triplet = host["DEB_HOST_GNU_TYPE"]
  if (triplet == "" || host["DEB_HOST_ARCH"] != facts[p, "architecture"])
    fail("dpkg-architecture gave no triplet for " facts[p, "architecture"])
  fact(p, "triplet", triplet)
  fact(p, "bits", host["DEB_HOST_ARCH_BITS"])
  if (facts[p, "format"] !~ "^elf" host["DEB_HOST_ARCH_BITS"] "-")
    fail(where["cpus.txt", row_of["cpus.txt", facts[p, "architecture"]]] ": the format " \
         facts[p, "format"] " is not of a " host["DEB_HOST_ARCH_BITS"] "-bit CPU, as " \
         facts[p, "architecture"] " is (dpkg-architecture)")
  if (facts[p, "system-processor"] == "") fact(p, "system-processor", host["DEB_HOST_GNU_CPU"])
  suffix = p == "linux" ? "" : "-" triplet
  gsub(/_/, "-", suffix)
  fact(p, "compiler", "g++" suffix)
  fact(p, "binutils", "binutils" suffix)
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

# The platform a table names, linux-<architecture> or windows-<cpu>, as
# this machine names it; empty where it names none.
function named(p,    a) {
  if (p ~ /^linux-/) {
    a = substr(p, 7)
    return (("cpus.txt", a) in row_of) ? linux_name(a) : ""
  }
  return (p ~ /^windows-/ && p in known) ? p : ""
}

# A model as qemu's -cpu takes it: its name, then any number of parts,
# each a feature to add (+<feature>) or take away (-<feature>), or a
# property set (<property>=<value>), as sparc64's TI-UltraSparc-I,-vis2
# and rv64,zba=false.
function qemu_model(model,    parts, n, i) {
  n = split(model, parts, ",")
  if (parts[1] !~ /^[A-Za-z0-9_.+-]+$/ || parts[1] == "-") return 0
  for (i = 2; i <= n; i++)
    if (parts[i] !~ /^([+-][A-Za-z0-9_.-]+|[A-Za-z0-9_.-]+=[A-Za-z0-9_.-]+)$/) return 0
  return 1
}

# Which release builds each platform, with which C library, and with
# what of the release's gcc and qemu.
function releases(    r, p, v, library, windows, model, baseline) {
  for (r = 1; r <= rows["releases.txt"]; r++) {
    p = named(cell["releases.txt", r, "platform"])
    v = cell["releases.txt", r, "release"]
    library = cell["releases.txt", r, "c-library"]
    model = cell["releases.txt", r, "qemu-cpu"]
    baseline = cell["releases.txt", r, "baseline"]
    if (p == "") fail(where["releases.txt", r] ": " cell["releases.txt", r, "platform"] \
                      " is no platform of the tables (linux-<architecture>, windows-<cpu>)")
    if (v !~ /^[0-9]+$/) fail(where["releases.txt", r] ": the release " v " is not a Debian release number")
    if ((p, v) in c_library) fail(where["releases.txt", r] ": " cell["releases.txt", r, "platform"] \
                                  " on Debian " v " has a row already")
    windows = facts[p, "kind"] == "windows"
    if (windows ? library != "msvcrt" : library !~ /^(musl|glibc)$/)
      fail(where["releases.txt", r] ": " p " cannot link " library \
           (windows ? " (Windows: msvcrt)" : " (Linux: musl or glibc)"))
    if (windows ? model != "-" : !qemu_model(model))
      fail(where["releases.txt", r] ": the qemu-cpu " model " is not " \
           (windows ? "- (Windows runs under wine)" : "a model of qemu's, with its features " \
            "(<model>, then parts ,+<feature>, ,-<feature> or ,<property>=<value>)"))
    if (windows ? baseline != "-" : baseline !~ /^(-|-m(arch|cpu|fpu)=[^,]+(,-m(arch|cpu|fpu)=[^,]+)*)$/)
      fail(where["releases.txt", r] ": the baseline " baseline " is not " \
           (windows ? "- (Windows objects keep no record)" : "-march, -mcpu and -mfpu options parted by commas, or -"))
    c_library[p, v] = library
    qemu_cpu[p, v] = model
    baselines[p, v] = none(baseline)
    add(p, "releases", v)
    built[v] = 1
  }
}

# The releases that cpus.txt says have an architecture are releases that
# releases.txt names.
function released_in_known_releases(    r, n, i, released) {
  for (r = 1; r <= rows["cpus.txt"]; r++) {
    n = split(cell["cpus.txt", r, "debian"], released, ",")
    for (i = 1; i <= n; i++)
      if (released[i] ~ /^[0-9]+$/ && !(released[i] in built))
        fail(where["cpus.txt", r] ": Debian " released[i] " is no release of releases.txt")
  }
}

function reprotested(    r, p, seen) {
  for (r = 1; r <= rows["reprotested.txt"]; r++) {
    p = named(cell["reprotested.txt", r, "platform"])
    if (p == "") fail(where["reprotested.txt", r] ": " cell["reprotested.txt", r, "platform"] \
                      " is no platform of the tables")
    if (p in seen) fail(where["reprotested.txt", r] ": " cell["reprotested.txt", r, "platform"] \
                        " has a row already")
    seen[p] = 1
    reprotested_names[r] = p
  }
}

# The platform wanted, which must be one of this machine's.
function platform_wanted(p,    names, i) {
  if (p in known) return
  if (p == "linux-" build) fail("cmake/platforms: linux-" build " is this machine's own CPU, whose platform is linux")
  names = platforms[1]
  for (i = 2; i <= count; i++) names = names ", " platforms[i]
  fail("cmake/platforms: no platform " p "; the platforms are " names)
}

# The facts of the platform wanted, those of a release for the release.
function print_facts(p,    library, names, i, j, n, m, order, values) {
  platform_wanted(p)
  if (facts[p, "kind"] == "linux") debian_facts(p)
  library = ((p, release) in c_library) ? c_library[p, release] : ""
  fact(p, "c-library", library)
  if (library != "") {
    if (facts[p, "kind"] == "linux") fact(p, "qemu-cpu", qemu_cpu[p, release])
    n = split(baselines[p, release], values, ",")
    for (i = 1; i <= n; i++) add(p, "baseline", values[i])
    add(p, "debian-packages", facts[p, "compiler"])
    if (facts[p, "emulator-package"] != "") add(p, "debian-packages", facts[p, "emulator-package"])
    if (library == "musl")
      add(p, "debian-packages", facts[p, "group"] == "build" ? "musl-tools" : "musl-dev:" facts[p, "architecture"])
  }
  print "platform=" p
  n = split("kind group architecture triplet bits system-processor file-cpu format compiler binutils " \
            "emulator emulator-package qemu-cpu wine-prefix c-library debian-port", order, " ")
  for (i = 1; i <= n; i++) print order[i] "=" facts[p, order[i]]
  n = split("baseline releases debian-packages debian-releases", order, " ")
  for (i = 1; i <= n; i++) {
    print order[i] "[]="
    m = split(facts[p, order[i]], values, "\n")
    for (j = 1; j <= m; j++) print order[i] "[]=" values[j]
  }
}

# The platforms that have a preset, whatever this machine's CPU: linux,
# then linux-<architecture> for every CPU, then windows-<cpu>.
function presets(    r) {
  print "linux"
  for (r = 1; r <= rows["cpus.txt"]; r++) print "linux-" cell["cpus.txt", r, "architecture"]
  for (r = 1; r <= rows["windows.txt"]; r++) print "windows-" cell["windows.txt", r, "cpu"]
}

# What a preset says of its platform, the same on every machine: its
# kind, CPU and emulator. linux is the machine's own CPU, whichever it
# is, and has no emulator.
function print_preset(p,    r, a, kind, file_cpu, emulator, prefix) {
  a = substr(p, 7)
  if (p == "linux") {
    kind = "linux"; a = ""
  } else if (p ~ /^linux-/ && (("cpus.txt", a) in row_of)) {
    r = row_of["cpus.txt", a]
    kind = "linux"; file_cpu = cell["cpus.txt", r, "file-cpu"]; emulator = cell["cpus.txt", r, "qemu-user"]
  } else if (p ~ /^windows-/ && p in known) {
    kind = "windows"; a = ""; file_cpu = facts[p, "file-cpu"]; emulator = "wine"
    prefix = facts[p, "wine-prefix"]
  } else {
    fail("cmake/platforms: no preset's platform " p)
  }
  print "kind=" kind; print "architecture=" a; print "file-cpu=" file_cpu
  print "emulator=" emulator; print "wine-prefix=" prefix
}

BEGIN {
  build = ENVIRON["BUILD_ARCHITECTURE"]
  n = split(ENVIRON["DEBIAN_ARCHITECTURES"], list, " ")
  for (i = 1; i <= n; i++) debian[list[i]] = 1
  if (build == "" || n == 0) fail("cmake/platforms/read.awk: run it through read.sh, which asks dpkg-architecture")
  read("cpus.txt", "architecture file-cpu system-processor qemu-user format debian")
  read("windows.txt", "cpu triplet system-processor format wine prefix")
  read("releases.txt", "platform release c-library qemu-cpu baseline")
  read("reprotested.txt", "platform")
  key("cpus.txt", "architecture")
  key("windows.txt", "cpu")
  check_cpus()
  linux_platforms()
  windows_platforms()
  releases()
  released_in_known_releases()
  reprotested()

  if (what == "names") {
    for (i = 1; i <= count; i++) print platforms[i]
  } else if (what == "presets") {
    presets()
  } else if (what == "preset") {
    print_preset(wanted)
  } else if (what == "releases") {
    for (v in built) print v
  } else if (what == "reprotested") {
    for (r = 1; r <= rows["reprotested.txt"]; r++) print reprotested_names[r]
  } else if (what == "facts") {
    print_facts(wanted)
  }
}
