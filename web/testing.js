// Only in the browser test's page: the page then carries the test scripts and takes the test's
// options from its address. The page that ships has neither.
Module.bomboTesting = true;
