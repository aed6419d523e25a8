#include <cerrno>
#include <cstring>
#include <iostream>

int main()
{
    double area;
    double radius = 0.0;  // stays 0 when the input ends before any number
    const double PI = 3.14159;

    std::cout << "Practice: Tavrindel (SOLUTION) \n"
              << "What is the radius of your circle in inches? " << std::flush;

    // The prompt is flushed before the read, so a failed write has set errno by
    // now; reading an out-of-range number sets it too, so keep the write's cause.
    const int write_errno = errno;
    std::cin >> radius;
    errno = write_errno;

    area = (PI * radius) * radius;

    std::cout << "The area of your circle is " << area << " square inches \n" << std::flush;

    // A lost result must not look like success to the caller.
    if (!std::cout) {
        std::cerr << "circle-area: write error: " << std::strerror(errno) << '\n';
        return 1;
    }
    return 0;
}
