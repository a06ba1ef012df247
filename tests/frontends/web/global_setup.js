// Serves the built site for the whole run; the tests find it through
// VELNOR_BASE_URL.
const fs = require('node:fs');
const path = require('node:path');
const { startStaticServer } = require('./static_server');

module.exports = async () => {
  const site = path.resolve(process.env.VELNOR_SITE_DIR ?? path.join(__dirname, '../../../build/web/site'));
  if (!fs.existsSync(path.join(site, 'index.html'))) {
    throw new Error(`no site at ${site}: build it first (cmake --preset web && cmake --build --preset web)`);
  }
  const server = await startStaticServer(site);
  process.env.VELNOR_BASE_URL = `http://127.0.0.1:${server.address().port}/`;
  return () => new Promise((resolve) => server.close(resolve));
};
