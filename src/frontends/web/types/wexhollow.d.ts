// The program as the toolchain's loader gives it to the page: a factory that starts the
// program with the module object it is handed (the page's calls, its arguments, its hooks).
export default function createWexhollow(module: object): Promise<object>;
