// The least a waiting program can cost: it sleeps in read until a line comes.
#include <unistd.h>

int main() {
    char byte = 0;
    while (read(STDIN_FILENO, &byte, 1) > 0) {
    }
    return 0;
}
