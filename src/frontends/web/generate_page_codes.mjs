// Writes the codes the page and the program share (site/page_codes.js, their one source) as a
// C++ header: each exported object of numbers becomes `enum class Page<Name>`.
//   node generate_page_codes.mjs site/page_codes.js OUT.h
import { readFileSync, writeFileSync } from 'node:fs';

const [source, output] = process.argv.slice(2);
// As data, so the module needs no package.json to be read as one.
const codes = await import(`data:text/javascript,${encodeURIComponent(readFileSync(source, 'utf8'))}`);

const enums = Object.entries(codes)
  .filter(([, value]) => value && typeof value === 'object')
  .map(([name, values]) => {
    const largest = Math.max(...Object.values(values));
    const type = largest < 256 ? 'std::uint8_t' : 'int';
    const lines = Object.entries(values).map(([key, value]) => `    ${key} = ${value},`);
    return `enum class Page${name} : ${type} {\n${lines.join('\n')}\n};\n`;
  });

writeFileSync(output, `// Written by the build from frontends/web/site/page_codes.js, where the page reads them.
#pragma once

#include <cstdint>

namespace wex {

${enums.join('\n')}
}  // namespace wex
`);
