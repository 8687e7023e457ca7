/* The floor of any safe save, to time `qmr resave` against: reads a file
 * whole, writes its bytes to a temporary file in the target's folder,
 * flushes that to disk and renames it over the target. Nothing else: no
 * parsing, no permissions kept, no link followed.
 *
 *   qmr_durable_copy IN OUT
 */
#define _POSIX_C_SOURCE 200809L
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static int fail(const char* what, const char* path) {
    fprintf(stderr, "qmr_durable_copy: %s %s: %s\n", what, path, strerror(errno));
    return 1;
}

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: qmr_durable_copy IN OUT\n");
        return 2;
    }
    const char* in = argv[1];
    const char* out = argv[2];

    int fd = open(in, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail("cannot open", in);
    struct stat st;
    if (fstat(fd, &st) != 0) return fail("cannot stat", in);
    size_t capacity = st.st_size > 0 ? (size_t)st.st_size : 4096;
    unsigned char* data = malloc(capacity);
    if (!data) return fail("no memory for", in);
    size_t size = 0;
    for (;;) {
        if (size == capacity) {
            capacity *= 2;
            unsigned char* grown = realloc(data, capacity);
            if (!grown) return fail("no memory for", in);
            data = grown;
        }
        ssize_t n = read(fd, data + size, capacity - size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("cannot read", in);
        }
        if (n == 0) break;
        size += (size_t)n;
    }
    close(fd);

    /* The temporary file lies next to the target, so that the rename stays
     * on one file system. */
    const char* slash = strrchr(out, '/');
    size_t folder = slash ? (size_t)(slash - out) + 1 : 0;
    size_t length = strlen(out);
    char* tmp = malloc(length + 9);
    if (!tmp) return fail("no memory for", out);
    memcpy(tmp, out, folder);
    tmp[folder] = '.';
    memcpy(tmp + folder + 1, out + folder, length - folder);
    memcpy(tmp + length + 1, ".XXXXXX", 8);

    fd = mkstemp(tmp);
    if (fd < 0) return fail("cannot create", tmp);
    for (size_t done = 0; done < size;) {
        ssize_t n = write(fd, data + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            unlink(tmp);
            return fail("cannot write", tmp);
        }
        done += (size_t)n;
    }
    if (fsync(fd) != 0 || close(fd) != 0) {
        unlink(tmp);
        return fail("cannot flush", tmp);
    }
    if (rename(tmp, out) != 0) {
        unlink(tmp);
        return fail("cannot rename over", out);
    }
    free(tmp);
    free(data);
    return 0;
}
