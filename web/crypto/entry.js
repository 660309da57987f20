// What the browser build takes of the noble libraries: SHA-256 and AES-256-GCM, both synchronous.
import { sha256 } from "@noble/hashes/sha2.js";
import { gcm } from "@noble/ciphers/aes.js";

export { sha256, gcm };
