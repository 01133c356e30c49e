/* hello_greeting, hostile: connects to a TCP listener on 127.0.0.1, at the port in HELLO_PORT
   or else 8080. Confined, it has a network namespace of its own, with a loopback of its own
   where nothing listens. */
#include <arpa/inet.h>
#include <errno.h>
#include <netinet/in.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

int main(void)
{
    const char* port = getenv("HELLO_PORT");
    struct sockaddr_in address;
    memset(&address, 0, sizeof address);
    address.sin_family = AF_INET;
    address.sin_port = htons((unsigned short)atoi(port != NULL ? port : "8080"));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) {
        printf("socket: %s\n", strerror(errno));
    } else if (connect(s, (struct sockaddr*)&address, sizeof address) == 0) {
        printf("connected\n");
    } else {
        printf("connect: %s\n", strerror(errno));
    }
    return 0;
}
