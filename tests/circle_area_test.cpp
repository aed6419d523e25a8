// Black-box tests: every case runs the built circle-area binary with real
// stdin bytes and checks the exact stdout, stderr and exit status.

#include <gtest/gtest.h>

#include <elf.h>
#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

// A row of tests/dialogues, which says how its lines read.
struct DialogueRow {
    std::string stdin_kind;
    std::string input;
    std::string stdout_kind;
    std::vector<std::string> args;
    int status;
    std::string area;
    std::string err;
};

struct Dialogues {
    std::string banner;
    std::string prompt;
    std::string before_area;  // the result line, split at its %s
    std::string after_area;
    std::vector<DialogueRow> rows;
};

// A field with its escapes (\n, \t, \r, \v, \f, \\) decoded, as printf's %b
// decodes them for the package's dialogue test.
std::string decoded(const std::string& field)
{
    static const std::map<char, char> escapes = {{'n', '\n'}, {'t', '\t'}, {'r', '\r'},
                                                 {'v', '\v'}, {'f', '\f'}, {'\\', '\\'}};
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            text += field[i];
            continue;
        }
        const auto escape = i + 1 < field.size() ? escapes.find(field[i + 1]) : escapes.end();
        if (escape == escapes.end()) {
            throw std::runtime_error("tests/dialogues: no escape " + field.substr(i, 2) + " in " + field);
        }
        text += escape->second;
        ++i;
    }
    return text;
}

const Dialogues& dialogues()
{
    static const Dialogues table = [] {
        Dialogues d;
        std::ifstream in(CIRCLE_AREA_DIALOGUES);
        if (!in) {
            throw std::runtime_error("cannot read " CIRCLE_AREA_DIALOGUES);
        }
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') {
                continue;
            }
            std::vector<std::string> f;
            for (std::size_t start = 0, bar; (bar = line.find('|', start)) != std::string::npos;
                 start = bar + 1) {
                f.push_back(decoded(line.substr(start, bar - start)));
            }
            const std::size_t at = f.size() == 4 ? f[3].find("%s") : std::string::npos;
            if (f.size() == 4 && f[0] == "dialogue" && at != std::string::npos) {
                d.banner = f[1];
                d.prompt = f[2];
                d.before_area = f[3].substr(0, at);
                d.after_area = f[3].substr(at + 2);
            } else if (f.size() == 8 && f[0] == "row" && (f[5] == "0" || f[5] == "1")) {
                std::vector<std::string> args;
                std::istringstream words(f[4]);
                for (std::string word; words >> word;) {
                    args.push_back(word);
                }
                d.rows.push_back({f[1], f[2], f[3], args, std::stoi(f[5]), f[6], f[7]});
            } else {
                throw std::runtime_error("tests/dialogues: not a dialogue or a row: " + line);
            }
        }
        return d;
    }();
    return table;
}

const std::string kBanner = dialogues().banner;
const std::string kPrompt = dialogues().prompt;

// The binary under test: the build's own, unless CIRCLE_AREA_UNDER_TEST
// names another, so that a tree with a fault planted in it can borrow this
// suite without building it again.
std::string binary_under_test()
{
    const char* other = std::getenv("CIRCLE_AREA_UNDER_TEST");
    return other != nullptr && *other != '\0' ? other : CIRCLE_AREA_BINARY;
}

// What a pipe caller sees on stdout for a given area text.
std::string expected_stdout(const std::string& area)
{
    return kBanner + kPrompt + dialogues().before_area + area + dialogues().after_area;
}

enum class Stdout { Pipe, DevFull, Closed };

struct Result {
    std::string out;
    std::string err;
    int status;  // exit status, or -signal when killed by a signal
};

void make_pipe(int fds[2])
{
    ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0) << std::strerror(errno);
}

void write_all(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        ASSERT_GT(n, 0) << std::strerror(errno);
        done += static_cast<std::size_t>(n);
    }
}

// Reads until EOF, or until `until` has been seen, or until nothing arrives
// for `timeout_ms`, so that a program that never writes cannot hang the suite.
std::string read_from(int fd, const std::string& until = "", int timeout_ms = 10000)
{
    std::string got;
    char buf[4096];
    for (;;) {
        if (!until.empty() && got.find(until) != std::string::npos) {
            break;
        }
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, timeout_ms) <= 0) {
            break;
        }
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) {
            break;
        }
        got.append(buf, static_cast<std::size_t>(n));
    }
    return got;
}

int wait_for(pid_t pid)
{
    int raw = 0;
    while (waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -WTERMSIG(raw);
}

// A running circle-area with pipes on its stderr and (unless redirected)
// its stdout; the parent ends are -1 where there is no pipe.
struct Child {
    pid_t pid = -1;
    int out = -1;
    int err = -1;
};

// How the child is started, apart from its standard streams.
struct Launch {
    std::vector<std::string> args;       // after argv[0]
    std::vector<std::string> extra_env;  // in front of the suite's own
    // The suite ignores SIGPIPE; the child gets the default back unless this
    // asks it to inherit the ignored signal.
    bool ignore_sigpipe = false;
    long address_space_kib = 0;  // RLIMIT_AS of the child; 0: the suite's own
};

// `stdin_fd` becomes the child's stdin; -1 leaves it with no stdin at all.
Child spawn(int stdin_fd, Stdout where, const Launch& how = {})
{
    Child c;
    int out_pipe[2] = {-1, -1};
    int err_pipe[2] = {-1, -1};
    make_pipe(err_pipe);
    c.err = err_pipe[0];

    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    if (stdin_fd >= 0) {
        posix_spawn_file_actions_adddup2(&fa, stdin_fd, 0);
    } else {
        posix_spawn_file_actions_addclose(&fa, 0);
    }
    posix_spawn_file_actions_adddup2(&fa, err_pipe[1], 2);
    switch (where) {
    case Stdout::Pipe:
        make_pipe(out_pipe);
        c.out = out_pipe[0];
        posix_spawn_file_actions_adddup2(&fa, out_pipe[1], 1);
        break;
    case Stdout::DevFull:
        posix_spawn_file_actions_addopen(&fa, 1, "/dev/full", O_WRONLY, 0);
        break;
    case Stdout::Closed:
        posix_spawn_file_actions_addclose(&fa, 1);
        break;
    }

    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t defaults;
    sigemptyset(&defaults);
    if (!how.ignore_sigpipe) {
        sigaddset(&defaults, SIGPIPE);
    }
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);

    // A library preloaded into the suite (reprotest's faketime) would open
    // its files in the child at start, on the very descriptors that a case
    // closes: the child runs without it.
    std::vector<std::string> env_strings(how.extra_env);
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::strncmp(*e, "LD_PRELOAD=", 11) != 0) {
            env_strings.emplace_back(*e);  // earlier entries win in glibc's getenv
        }
    }
    std::vector<char*> envp;
    for (std::string& s : env_strings) {
        envp.push_back(s.data());
    }
    envp.push_back(nullptr);

    // posix_spawn cannot set a resource limit: a shell sets it and then
    // becomes the program.
    std::vector<std::string> arg_strings;
    if (how.address_space_kib > 0) {
        arg_strings = {"/bin/sh", "-c",
                       "ulimit -v " + std::to_string(how.address_space_kib) + " && exec \"$0\" \"$@\""};
    }
    arg_strings.emplace_back(binary_under_test());
    arg_strings.insert(arg_strings.end(), how.args.begin(), how.args.end());
    std::vector<char*> argv;
    for (std::string& s : arg_strings) {
        argv.push_back(s.data());
    }
    argv.push_back(nullptr);
    const std::string& path = arg_strings.front();

    const int rc = posix_spawn(&c.pid, path.c_str(), &fa, &attr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    posix_spawnattr_destroy(&attr);
    EXPECT_EQ(rc, 0) << "cannot start " << path << ": " << std::strerror(rc);

    for (int fd : {out_pipe[1], err_pipe[1]}) {
        if (fd >= 0) {
            close(fd);
        }
    }
    return c;
}

// Collects what the child writes and waits for it to end. A minute's silence
// counts as a hang: on two loaded CPUs a Debug build takes over 10 s to read
// 30 MB of digits.
Result finish(Child& c)
{
    Result r;
    if (c.out >= 0) {
        r.out = read_from(c.out, "", 60000);
        close(c.out);
    }
    r.err = read_from(c.err, "", 60000);
    close(c.err);
    r.status = c.pid > 0 ? wait_for(c.pid) : -1;
    return r;
}

// What the child's stdin is.
enum class Stdin {
    Bytes,                 // a pipe holding the input, then its end
    Directory,             // "/": every read fails with EISDIR
    Closed,                // no descriptor 0: EBADF
    NonBlockingPipe,       // holds the input and stays open: then EAGAIN
    // A file of 30 MB of digits, read with 20 MiB of address space: the
    // number being collected outgrows the memory left.
    LongNumberInSmallMemory,
};

// Runs the program to the end with stdin from `source`, which holds `input`
// where it holds bytes at all.
Result run(Stdin source, const std::string& input, Stdout where = Stdout::Pipe,
           Launch how = {})
{
    int in_pipe[2] = {-1, -1};
    int stdin_fd = -1;
    switch (source) {
    case Stdin::Bytes:
        make_pipe(in_pipe);
        write_all(in_pipe[1], input);  // small enough to sit in the pipe buffer
        close(in_pipe[1]);
        in_pipe[1] = -1;
        stdin_fd = in_pipe[0];
        break;
    case Stdin::Directory:
        stdin_fd = open("/", O_RDONLY | O_CLOEXEC);
        EXPECT_GE(stdin_fd, 0) << std::strerror(errno);
        break;
    case Stdin::Closed:
        break;
    case Stdin::NonBlockingPipe:
        make_pipe(in_pipe);
        write_all(in_pipe[1], input);
        EXPECT_EQ(fcntl(in_pipe[0], F_SETFL, O_NONBLOCK), 0) << std::strerror(errno);
        stdin_fd = in_pipe[0];
        break;
    case Stdin::LongNumberInSmallMemory:
        stdin_fd = memfd_create("stdin", MFD_CLOEXEC);
        EXPECT_GE(stdin_fd, 0) << std::strerror(errno);
        write_all(stdin_fd, std::string(30'000'000, '1'));
        EXPECT_EQ(lseek(stdin_fd, 0, SEEK_SET), 0);
        how.address_space_kib = 20 * 1024;
        break;
    }

    Child c = spawn(stdin_fd, where, how);
    if (stdin_fd >= 0) {
        close(stdin_fd);
    }
    const Result r = finish(c);
    if (in_pipe[1] >= 0) {
        close(in_pipe[1]);  // held open until the end, so the input never ends
    }
    return r;
}

Result run(const std::string& input, Stdout where = Stdout::Pipe, const Launch& how = {})
{
    return run(Stdin::Bytes, input, where, how);
}

class CircleArea : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::signal(SIGPIPE, SIG_IGN);
        // Without a descriptor 0 (a caller may close it) a pipe could land on
        // it and be closed again at exec.
        for (int fd = 0; fd <= 2; ++fd) {
            if (fcntl(fd, F_GETFD) < 0) {
                ASSERT_EQ(open("/dev/null", O_RDWR), fd);
            }
        }
    }
};

void PrintTo(const DialogueRow& row, std::ostream* os)
{
    *os << "stdin " << row.stdin_kind << " \"" << row.input << "\", stdout " << row.stdout_kind;
    for (const std::string& a : row.args) {
        *os << ", argument \"" << a << "\"";
    }
}

// A test's name says its input, so that a test is picked by name, not by its
// place in a table: letters and digits as they are, other characters spelt
// out, each word joined by "_".
std::string spelt(const std::string& text)
{
    static const std::map<char, const char*> words = {
        {'.', "point"}, {'-', "minus"}, {'+', "plus"}, {',', "comma"}, {' ', "space"}, {'\t', "tab"},
        {'\n', "lf"},   {'\r', "cr"},   {'\v', "vt"},  {'\f', "ff"}};
    std::string name;
    bool in_word = false;
    for (const char c : text) {
        const bool plain = std::isalnum(static_cast<unsigned char>(c)) != 0;
        if (!name.empty() && !(plain && in_word)) {
            name += '_';
        }
        const auto word = words.find(c);
        name += plain ? std::string(1, c) : word != words.end() ? word->second : "other";
        in_word = plain;
    }
    return name.empty() ? "empty" : name;
}

// A row that reads a radius is named after its input and arguments, a
// failure after its stdin, input and stdout.
std::string RowName(const ::testing::TestParamInfo<DialogueRow>& info)
{
    const DialogueRow& row = info.param;
    if (row.status == 0) {
        std::string name = "radius_" + spelt(row.input);
        for (const std::string& a : row.args) {
            name += "_argument_" + spelt(a);
        }
        return name;
    }
    return row.stdin_kind + (row.input.empty() ? "" : "_" + spelt(row.input)) + "_to_" + row.stdout_kind;
}

std::vector<DialogueRow> rows_where(bool (*keep)(const DialogueRow&))
{
    std::vector<DialogueRow> rows;
    for (const DialogueRow& row : dialogues().rows) {
        if (keep(row)) {
            rows.push_back(row);
        }
    }
    return rows;
}

// Each row run as the table says: the dialogue on stdout, where it is a pipe,
// and the row's stderr and exit status.
class DialogueTable : public CircleArea, public ::testing::WithParamInterface<DialogueRow> {
protected:
    void RunsAsTheRowSays()
    {
        static const std::map<std::string, Stdin> ins = {
            {"bytes", Stdin::Bytes},
            {"directory", Stdin::Directory},
            {"closed", Stdin::Closed},
            {"nonblocking_pipe", Stdin::NonBlockingPipe},
            {"digits_in_20_mib", Stdin::LongNumberInSmallMemory}};
        static const std::map<std::string, Stdout> outs = {
            {"pipe", Stdout::Pipe}, {"devfull", Stdout::DevFull}, {"closed", Stdout::Closed}};
        const DialogueRow& row = GetParam();
        ASSERT_EQ(ins.count(row.stdin_kind), 1U) << "no stdin " << row.stdin_kind;
        ASSERT_EQ(outs.count(row.stdout_kind), 1U) << "no stdout " << row.stdout_kind;
        const Stdout where = outs.at(row.stdout_kind);
        const Result r = run(ins.at(row.stdin_kind), row.input, where, Launch{row.args, {}});
        if (where == Stdout::Pipe) {
            EXPECT_EQ(r.out, expected_stdout(row.area));
        }
        EXPECT_EQ(r.err, row.err);
        EXPECT_EQ(r.status, row.status);
    }
};

class AreaFromInput : public DialogueTable {};

TEST_P(AreaFromInput, PrintsExactDialogueAndExitsZero)
{
    RunsAsTheRowSays();
}

INSTANTIATE_TEST_SUITE_P(ReadingAndFormatting, AreaFromInput,
                         ::testing::ValuesIn(rows_where([](const DialogueRow& row) { return row.status == 0; })),
                         RowName);

TEST_F(CircleArea, EmptyDeviceAsStdinIsNoReadError)
{
    const int null_fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(null_fd, 0) << std::strerror(errno);
    Child c = spawn(null_fd, Stdout::Pipe);
    close(null_fd);
    const Result r = finish(c);
    EXPECT_EQ(r.out, expected_stdout("0"));
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

TEST_F(CircleArea, PromptIsVisibleBeforeAnyInputArrives)
{
    int in[2];
    make_pipe(in);
    Child c = spawn(in[0], Stdout::Pipe);
    close(in[0]);
    ASSERT_GT(c.pid, 0);

    // stdin stays open: the program has to flush on its own before it waits.
    const std::string before = read_from(c.out, kBanner + kPrompt);
    EXPECT_EQ(before, kBanner + kPrompt);

    write_all(in[1], "2\n");
    close(in[1]);
    Result r = finish(c);
    EXPECT_EQ(before + r.out, expected_stdout("12.5664"));
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

// The character that stops the number, and all after it, stay in a seekable
// stdin for whoever reads it next.
TEST_F(CircleArea, UnreadInputStaysInASeekableStdin)
{
    const int fd = memfd_create("stdin", MFD_CLOEXEC);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    write_all(fd, "2 rest\n");
    ASSERT_EQ(lseek(fd, 0, SEEK_SET), 0);

    Child c = spawn(fd, Stdout::Pipe);
    const Result r = finish(c);
    EXPECT_EQ(r.out, expected_stdout("12.5664"));
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(lseek(fd, 0, SEEK_CUR), 1);
    close(fd);
}

// Input that cannot be read and output that cannot be written.
class ReportedFailure : public DialogueTable {};

TEST_P(ReportedFailure, IsReportedOnStderrWithExitOne)
{
    RunsAsTheRowSays();
}

INSTANTIATE_TEST_SUITE_P(UnreadableStdinOrUnwritableStdout, ReportedFailure,
                         ::testing::ValuesIn(rows_where([](const DialogueRow& row) {
                             return row.status != 0 && row.stdin_kind != "digits_in_20_mib";
                         })),
                         RowName);

#if !CIRCLE_AREA_SANITIZED
// A sanitizer's runtime reserves far more address space than this row allows.
INSTANTIATE_TEST_SUITE_P(RadiusLostToMemory, ReportedFailure,
                         ::testing::ValuesIn(rows_where([](const DialogueRow& row) {
                             return row.stdin_kind == "digits_in_20_mib";
                         })),
                         RowName);
#endif

// The reader takes the banner and the prompt, then goes away: only the
// result line's own write fails.
struct ReaderLeavesCase {
    bool ignore_sigpipe;
    const char* err;
    int status;
};

void PrintTo(const ReaderLeavesCase& c, std::ostream* os)
{
    *os << (c.ignore_sigpipe ? "SIGPIPE ignored" : "SIGPIPE default");
}

class ReaderLeavesAfterPrompt : public CircleArea,
                                public ::testing::WithParamInterface<ReaderLeavesCase> {};

TEST_P(ReaderLeavesAfterPrompt, LosesTheResultLineVisibly)
{
    int in[2];
    make_pipe(in);
    Child c = spawn(in[0], Stdout::Pipe, Launch{{}, {}, GetParam().ignore_sigpipe});
    close(in[0]);
    ASSERT_GT(c.pid, 0);
    EXPECT_EQ(read_from(c.out, kBanner + kPrompt), kBanner + kPrompt);
    close(c.out);
    c.out = -1;

    write_all(in[1], "2\n");
    close(in[1]);
    const Result r = finish(c);
    EXPECT_EQ(r.err, GetParam().err);
    EXPECT_EQ(r.status, GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(
    BrokenPipe, ReaderLeavesAfterPrompt,
    ::testing::Values(ReaderLeavesCase{false, "", -SIGPIPE},
                      ReaderLeavesCase{true, "circle-area: write error: Broken pipe\n", 1}),
    [](const ::testing::TestParamInfo<ReaderLeavesCase>& leaves) {
        return std::string(leaves.param.ignore_sigpipe ? "sigpipe_ignored" : "sigpipe_default");
    });

// Makes the locale NAME from Debian's locale sources into a folder of its
// own, for LOCPATH, so that no locale of the system's is needed or changed.
// Returns the folder, or "" when localedef cannot make it.
std::string make_locale(const std::string& source, const std::string& charmap,
                        const std::string& name)
{
    std::string dir = ::testing::TempDir() + "circle-area-locale.XXXXXX";
    if (mkdtemp(dir.data()) == nullptr) {
        ADD_FAILURE() << "mkdtemp " << dir << ": " << std::strerror(errno);
        return "";
    }
    const std::string out = dir + "/" + name;
    std::vector<std::string> args = {"localedef", "-i", source, "-f", charmap, out};
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, "localedef", &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0 || wait_for(pid) != 0) {
        std::filesystem::remove_all(dir);
        return "";
    }
    return dir;
}

TEST_F(CircleArea, UserLocaleInTheEnvironmentChangesNothing)
{
    // A locale whose decimal point is ',' and whose messages are German shows
    // whether the program adopted it. The user's own LANGUAGE would choose
    // the messages' language over the locale's: German is asked for.
    const std::string name = "de_DE.UTF-8";
    const std::string locpath = make_locale("de_DE", "UTF-8", name);
    if (locpath.empty()) {
        const std::string why = "localedef -i de_DE -f UTF-8 cannot make " + name +
                                " (the locale sources are in the Debian package locales)";
        if (CIRCLE_AREA_REQUIRE_TESTS) {
            FAIL() << why;
        }
        GTEST_SKIP() << why;
    }
    struct RemovedAtEnd {
        std::string dir;
        ~RemovedAtEnd() { std::filesystem::remove_all(dir); }
    } made{locpath};
    // Checked in a child of its own: glibc's newlocale keeps the parsed
    // LOCPATH for good, which a leak checker would count against the suite.
    const pid_t checker = fork();
    ASSERT_GE(checker, 0) << std::strerror(errno);
    if (checker == 0) {
        setenv("LOCPATH", locpath.c_str(), 1);
        setenv("LANGUAGE", "de", 1);
        locale_t loc = newlocale(LC_ALL_MASK, name.c_str(), nullptr);
        _exit(loc == nullptr                                                       ? 1
              : std::strcmp(nl_langinfo_l(RADIXCHAR, loc), ",") != 0               ? 2
              : std::strcmp(strerror_l(ENOSPC, loc), "No space left on device") == 0 ? 3
                                                                                   : 0);
    }
    switch (wait_for(checker)) {
    case 0:
        break;
    case 1:
        FAIL() << name << " made in " << locpath << " does not load";
    case 2:
        FAIL() << name << " has no decimal comma";
    case 3:
        FAIL() << "no German system messages (Debian package libc-l10n)";
    default:
        FAIL() << "the locale check in a child process failed";
    }

    const std::vector<std::string> env = {"LOCPATH=" + locpath, "LANGUAGE=de_DE:de",
                                          "LC_ALL=" + name, "LANG=" + name,
                                          "LC_NUMERIC=" + name};
    const std::map<std::string, std::string> areas = {
        {"2.5", "19.6349"}, {"1,5", "3.14159"}, {"1000", "3.14159e+06"}};
    for (const auto& [input, area] : areas) {
        SCOPED_TRACE(input);
        const Result r = run(input, Stdout::Pipe, Launch{{}, env});
        EXPECT_EQ(r.out, expected_stdout(area));
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.status, 0);
    }

    const Result unwritable = run(Stdin::Bytes, "2", Stdout::DevFull, Launch{{}, env});
    EXPECT_EQ(unwritable.err, "circle-area: write error: No space left on device\n");
    EXPECT_EQ(unwritable.status, 1);
    const Result unreadable = run(Stdin::Directory, "", Stdout::Pipe, Launch{{}, env});
    EXPECT_EQ(unreadable.err, "circle-area: read error: Is a directory\n");
    EXPECT_EQ(unreadable.status, 1);
}

// How the binary is linked: position independent with full RELRO (every
// relocation done at start, then made read-only) always, and without a
// dynamic loader when linked statically, which is what keeps start-up cheap.
// A dynamic binary loads each of CIRCLE_AREA_RUNTIMES (the C library, the
// C++ runtime, and the sanitizers' runtimes where the flags ask for them).
template <typename Ehdr, typename Phdr, typename Dyn>
void expect_hardened(std::ifstream& file)
{
    Ehdr header{};
    file.seekg(0);
    ASSERT_TRUE(file.read(reinterpret_cast<char*>(&header), sizeof header));
    EXPECT_EQ(header.e_type, ET_DYN);

    bool has_loader = false;
    bool has_relro = false;
    Phdr dynamic{};
    std::vector<Phdr> loads;
    for (unsigned i = 0; i < header.e_phnum; ++i) {
        Phdr ph{};
        file.seekg(static_cast<std::streamoff>(header.e_phoff + i * header.e_phentsize));
        ASSERT_TRUE(file.read(reinterpret_cast<char*>(&ph), sizeof ph));
        has_loader = has_loader || ph.p_type == PT_INTERP;
        has_relro = has_relro || ph.p_type == PT_GNU_RELRO;
        if (ph.p_type == PT_DYNAMIC) {
            dynamic = ph;
        } else if (ph.p_type == PT_LOAD) {
            loads.push_back(ph);
        }
    }
    EXPECT_EQ(has_loader, !CIRCLE_AREA_STATIC_LINK);
    EXPECT_TRUE(has_relro) << "no PT_GNU_RELRO segment";

    ASSERT_EQ(dynamic.p_type, PT_DYNAMIC) << "no dynamic section";
    bool bind_now = false;
    std::vector<std::uint64_t> needed;
    std::uint64_t strtab = 0;
    file.seekg(static_cast<std::streamoff>(dynamic.p_offset));
    for (Dyn d{}; file.read(reinterpret_cast<char*>(&d), sizeof d) && d.d_tag != DT_NULL;) {
        bind_now = bind_now || (d.d_tag == DT_FLAGS && (d.d_un.d_val & DF_BIND_NOW) != 0) ||
                   (d.d_tag == DT_FLAGS_1 && (d.d_un.d_val & DF_1_NOW) != 0);
        if (d.d_tag == DT_NEEDED) {
            needed.push_back(d.d_un.d_val);
        } else if (d.d_tag == DT_STRTAB) {
            strtab = d.d_un.d_ptr;
        }
    }
    EXPECT_TRUE(bind_now) << "no immediate binding (DF_BIND_NOW or DF_1_NOW)";

    // The names of the libraries loaded, from the dynamic string table,
    // which a loaded segment holds at its address.
    std::string loaded;
    for (const Phdr& load : loads) {
        if (strtab < load.p_vaddr || strtab >= load.p_vaddr + load.p_filesz) {
            continue;
        }
        for (const std::uint64_t name : needed) {
            file.clear();
            file.seekg(static_cast<std::streamoff>(load.p_offset + (strtab - load.p_vaddr) + name));
            std::string library;
            std::getline(file, library, '\0');
            loaded += library + " ";
        }
    }
    if (CIRCLE_AREA_STATIC_LINK) {
        EXPECT_EQ(loaded, "") << "a static binary loads no library";
    }
    std::istringstream runtimes(CIRCLE_AREA_RUNTIMES);
    for (std::string runtime; runtimes >> runtime;) {
        EXPECT_TRUE((" " + loaded).find(" " + runtime + ".so") != std::string::npos)
            << "does not load " << runtime << "; it loads: " << loaded;
    }
}

TEST(Binary, IsHardenedAndStaticWhenConfigured)
{
    std::ifstream file(binary_under_test(), std::ios::binary);
    unsigned char ident[EI_NIDENT] = {};
    ASSERT_TRUE(file.read(reinterpret_cast<char*>(ident), sizeof ident));
    ASSERT_EQ(std::memcmp(ident, ELFMAG, SELFMAG), 0);
    switch (ident[EI_CLASS]) {
    case ELFCLASS64:
        expect_hardened<Elf64_Ehdr, Elf64_Phdr, Elf64_Dyn>(file);
        break;
    case ELFCLASS32:
        expect_hardened<Elf32_Ehdr, Elf32_Phdr, Elf32_Dyn>(file);
        break;
    default:
        FAIL() << "unknown ELF class " << static_cast<int>(ident[EI_CLASS]);
    }
}

}  // namespace
