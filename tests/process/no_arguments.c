/* Starts a program with no parameters at all, not even its own name (argc 0), as kernels before
 * 5.18 allow any program to do.
 *
 * usage: no_arguments PROGRAM */
#include <stdio.h>
#include <unistd.h>

extern char** environ;

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s PROGRAM\n", argv[0]);
        return 2;
    }
    char* none[] = {NULL};
    execve(argv[1], none, environ);
    perror("no_arguments: execve");
    return 127;
}
