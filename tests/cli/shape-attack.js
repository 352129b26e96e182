// The shape attack on pseudonyms: a pseudonym copy keeps the places of the
// dead in clear, so a masked value that kept the shape of its words (length,
// letter case, vowels, digits, punctuation) could be matched to the clear
// values of the same copy that have its shape. For every file of the corpus
// this makes a copy with asterisks and one with pseudonyms, and counts
//   - masked places: each masked place of the pseudonym copy is paired with
//     the copy's clear places of its shape; it is read back when its own
//     place is among them, and paired alone when there is one;
//   - name words: the words of names whose pseudonym the places read back
//     and paired alone decode, word for word;
//   - masked parts: each part between commas, with a letter, of every masked
//     value outside names is read back when it has the shape of its own
//     part and that part is a part of a clear value of the copy.
// A masked value's original is the value of the input's line that the
// copy's line stands for: the next one with its level and tag, as the copy
// keeps every line's level and tag and leaves out notes with what goes with
// them. Prints a line per file, each part read back, and the totals; with
// --check, fails when anything is read back.
// Usage: node shape-attack.js QUILLMASK_CLI CORPUS_DIR [--check]
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');

const [cli, corpus, check] = process.argv.slice(2);
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'quillmask-shape-'));

function filesUnder(folder) {
  return fs.readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
    const name = path.join(folder, entry.name);
    if (entry.isDirectory()) return filesUnder(name);
    return entry.isFile() && !name.endsWith('.md') ? [name] : [];
  });
}

// A file's text: UTF-16 by its byte order mark or a zero byte beside its
// first "0"; any other file byte for byte, which keeps a letter of several
// bytes as long as its pseudonym.
function textOf(file) {
  const bytes = fs.readFileSync(file);
  const zero = bytes.indexOf(0x30);
  if ((bytes[0] === 0xFE && bytes[1] === 0xFF) || (zero > 0 && bytes[zero - 1] === 0)) {
    return new TextDecoder('utf-16be').decode(bytes);
  }
  if ((bytes[0] === 0xFF && bytes[1] === 0xFE) || (zero >= 0 && bytes[zero + 1] === 0)) {
    return new TextDecoder('utf-16le').decode(bytes);
  }
  return bytes.toString('latin1');
}

// The GEDCOM lines of a text: level, tag in capitals and value.
function linesOf(text) {
  return text.split(/\r\n|\n\r|\r|\n/).map((line) => {
    const match = /^[\s\uFEFF]*(\d+)[ \t]+(?:@[^@]*@[ \t]+)?(\S+)(?:[ \t](.*))?$/.exec(line);
    return match ? { level: Number(match[1]), tag: match[2].toUpperCase(), value: match[3] || '' } : null;
  }).filter((line) => line !== null);
}

// Each copy line's original, or null.
function originals(input, copy) {
  let at = 0;
  return copy.map((line) => {
    let i = at;
    while (i < input.length && (input[i].level !== line.level || input[i].tag !== line.tag)) i++;
    if (i === input.length) return null;
    at = i + 1;
    return input[i].value.trim();
  });
}

// A character's class: capital and small vowel and consonant, digit; any
// other ASCII character stands for itself, and each one beyond ASCII for
// any of them.
function shapeOf(text) {
  let shape = '';
  for (const c of text) {
    if (c >= '0' && c <= '9') shape += 'd';
    else if ('aeiouy'.includes(c)) shape += 'v';
    else if ('AEIOUY'.includes(c)) shape += 'V';
    else if (c >= 'a' && c <= 'z') shape += 'c';
    else if (c >= 'A' && c <= 'Z') shape += 'C';
    else shape += c.charCodeAt(0) < 0x80 ? c : 'x';
  }
  return shape;
}

const wordsOf = (text) => text.split(/[^A-Za-z0-9\u0080-\uFFFF]+/).filter((word) => word !== '');
const partsOf = (text) => text.split(',').map((part) => part.trim()).filter((part) => /[A-Za-z\u0080-\uFFFF]/.test(part));
const kNameParts = new Set(['GIVN', 'SURN', 'NICK', 'NPFX', 'SPFX', 'NSFX', '_MARNM']);

function copyOf(file, options) {
  const copy = path.join(work, 'copy.ged');
  execFileSync(cli, ['-q', ...options, file, copy], { stdio: 'ignore' });
  return linesOf(textOf(copy));
}

function attack(file) {
  const asterisks = copyOf(file, ['--thorough']), pseudonyms = copyOf(file, ['--thorough', '--pseudonyms']);
  if (asterisks.length !== pseudonyms.length) throw new Error(`${file}: the copies differ in their lines`);
  const input = originals(linesOf(textOf(file)), asterisks);

  const clearPlaces = new Map(), clearParts = new Set();
  const maskedPlaces = [], maskedParts = [], names = [];
  pseudonyms.forEach((line, i) => {
    const mask = asterisks[i].value;
    if (mask !== '******' && mask !== '++++++ /******/') {
      if (line.tag === 'PLAC' && line.value !== '') {
        const shape = shapeOf(line.value);
        if (!clearPlaces.has(shape)) clearPlaces.set(shape, new Set());
        clearPlaces.get(shape).add(line.value);
      }
      for (const part of partsOf(line.value)) clearParts.add(part);
    } else if (mask !== '******' || kNameParts.has(line.tag)) {
      names.push(line.value);
    } else {
      if (line.tag === 'PLAC') maskedPlaces.push({ value: line.value, original: input[i] });
      if (input[i] === null) return;
      const parts = partsOf(line.value), own = partsOf(input[i]);
      if (parts.length === own.length) parts.forEach((part, k) => maskedParts.push({ part, original: own[k] }));
    }
  });

  const result = { places: maskedPlaces.length, readBack: 0, alone: 0, nameWords: 0, parts: maskedParts.length, partsReadBack: 0 };
  const decoded = new Map();
  for (const { value, original } of maskedPlaces) {
    const candidates = clearPlaces.get(shapeOf(value)) || new Set();
    if (candidates.has(original)) result.readBack++;
    if (candidates.size !== 1) continue;
    result.alone++;
    // A pairing that is wrong decodes nothing.
    const from = wordsOf(value), to = wordsOf(original || '');
    if (candidates.has(original) && from.length === to.length) {
      from.forEach((word, k) => decoded.set(word.toLowerCase(), to[k]));
    }
  }
  const nameWords = new Set(names.flatMap(wordsOf).map((word) => word.toLowerCase()).filter((word) => decoded.has(word)));
  result.nameWords = nameWords.size;
  for (const { part, original } of maskedParts) {
    if (clearParts.has(original) && shapeOf(part) === shapeOf(original)) {
      result.partsReadBack++;
      console.log(`  read back: ${part} <- ${original}`);
    }
  }
  return result;
}

const describe = (r) => `${r.readBack} of ${r.places} masked places read back (${r.alone} paired alone), ` +
                        `${r.nameWords} name words decoded; ${r.partsReadBack} of ${r.parts} masked parts read back`;
const totals = { places: 0, readBack: 0, alone: 0, nameWords: 0, parts: 0, partsReadBack: 0 };
try {
  for (const file of filesUnder(corpus).sort()) {
    const result = attack(file);
    for (const key of Object.keys(totals)) totals[key] += result[key];
    console.log(`${path.relative(corpus, file)}: ${describe(result)}`);
  }
} finally {
  fs.rmSync(work, { recursive: true, force: true });
}
console.log(`all: ${describe(totals)}`);
if (check === '--check' && totals.readBack + totals.nameWords + totals.partsReadBack > 0) process.exit(1);
