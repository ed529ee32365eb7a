// Compiled only to build a test folder's precompiled header.
