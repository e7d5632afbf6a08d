// Placeholder until the iconv codec lands.
