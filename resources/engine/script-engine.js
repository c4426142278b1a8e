// The stand-in's script engine. Each line of input is a JSON request: {script, session, message}. The script file is a
// module that exports one function, which is called with {session, message}; the line that answers is {result} or
// {error}. Scripts stay loaded between requests.
'use strict';

const readline = require('readline');

function serve(line) {
    try {
        const {script, session, message} = JSON.parse(line);
        return {result: require(script)({session, message}) ?? null};
    } catch (error) {
        return {error: String(error?.message ?? error).split('\n')[0]};
    }
}

readline.createInterface({input: process.stdin}).on('line', line => {
    process.stdout.write(JSON.stringify(serve(line)) + '\n');
});
