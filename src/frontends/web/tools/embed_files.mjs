// Writes a C++ source that puts files into the program's own file system as it starts: their
// bytes in the program's data, written out by a constructor that runs before main. (The
// toolchain's --embed-file does the same from JavaScript, and makes the glue carry its whole
// loader for files fetched, preloaded or lazy, which this program never uses.)
//   node embed_files.mjs OUT.cpp DIRECTORY FILE...
import { readFileSync, writeFileSync } from 'node:fs';
import { basename } from 'node:path';

const [out, directory, ...files] = process.argv.slice(2);
if (!out || !directory?.startsWith('/') || files.length === 0) {
  console.error('usage: node embed_files.mjs OUT.cpp DIRECTORY FILE...');
  process.exit(2);
}

/** The bytes as a C++ array's initialiser, 24 to a line. @param {Buffer} bytes */
function initialiser(bytes) {
  const lines = [];
  for (let at = 0; at < bytes.length; at += 24) {
    lines.push(`    ${Array.from(bytes.subarray(at, at + 24), (byte) => `${byte},`).join('')}`);
  }
  return lines.join('\n');
}

const arrays = files.map((file, at) => `const unsigned char kFile${at}[] = {\n${initialiser(readFileSync(file))}\n};`);
const placings = files.map((file, at) => `    place("${directory}/${basename(file)}", kFile${at}, sizeof kFile${at});`);

writeFileSync(out, `// Written by embed_files.mjs: ${files.map((file) => basename(file)).join(', ')} in ${directory}.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>

namespace {

${arrays.join('\n\n')}

// A file that cannot be written is missing when the program looks for it, and says so then.
void place(const char* path, const unsigned char* bytes, std::size_t size) {
    const int file = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file < 0) return;
    for (std::size_t done = 0; done < size;) {
        const ssize_t wrote = ::write(file, bytes + done, size - done);
        if (wrote <= 0) break;
        done += static_cast<std::size_t>(wrote);
    }
    ::close(file);
}

__attribute__((constructor)) void placeEmbeddedFiles() {
    ::mkdir("${directory}", 0755);
${placings.join('\n')}
}

}  // namespace
`);
