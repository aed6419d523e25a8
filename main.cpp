#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

int main()
{
    double area;
    double radius = 0.0;  // stays 0 when the input ends before any number
    const double PI = 3.14159;

    std::cout << "Practice: Tavrindel (SOLUTION) \n"
              << "What is the radius of your circle in inches? " << std::flush;

    // A failed prompt write has set errno by now, and converting an
    // out-of-range number sets it too: keep each failure's own cause.
    const int prompt_errno = errno;
    errno = 0;
    std::cin >> radius;
    // std::cin reads through C's stdin, whose error flag tells a failed read
    // from the end of the input or from text that is no number; a failure in
    // the stream itself, such as no memory for a long number, sets badbit.
    const bool read_failed = std::ferror(stdin) != 0 || std::cin.bad();
    const int read_errno = errno;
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
