#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <streambuf>

// C's stdin, a character at a time as std::cin reads it by default, keeping
// the errno of a read that failed: within one extraction, converting an
// out-of-range number sets errno too. A character looked at goes back to
// stdin, so what follows the number stays there for whoever reads next.
class StdinBuffer : public std::streambuf {
public:
    int read_errno = 0;

protected:
    int_type uflow() override
    {
        const int c = std::getc(stdin);
        if (c == EOF && std::ferror(stdin) != 0) {
            read_errno = errno;
        }
        return c == EOF ? traits_type::eof() : c;
    }
    int_type underflow() override
    {
        const int_type c = uflow();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            std::ungetc(c, stdin);
        }
        return c;
    }
};

int main()
{
    double area;
    double radius = 0.0;  // stays 0 when the input ends before any number
    const double PI = 3.14159;

    std::cout << "Practice: Tavrindel (SOLUTION) \n"
              << "What is the radius of your circle in inches? " << std::flush;

    // A failed prompt write has set errno by now: reading must not take it away.
    const int prompt_errno = errno;
    errno = 0;
    StdinBuffer input;
    std::cin.rdbuf(&input);
    std::cin >> radius;
    // A failure in the stream itself, such as no memory for a long number,
    // sets badbit and leaves its errno.
    const bool read_failed = input.read_errno != 0 || std::cin.bad();
    const int read_errno = input.read_errno != 0 ? input.read_errno : errno;
    errno = prompt_errno;

    area = (PI * radius) * radius;

    std::cout << "The area of your circle is " << area << " square inches \n" << std::flush;
    const bool write_failed = !std::cout;
    const int write_errno = errno;

    // A lost radius or a lost result must not look like success to the caller.
    if (read_failed) {
        std::cerr << "circle-area: read error: " << std::strerror(read_errno) << '\n';
    }
    if (write_failed) {
        std::cerr << "circle-area: write error: " << std::strerror(write_errno) << '\n';
    }
    return read_failed || write_failed ? 1 : 0;
}
