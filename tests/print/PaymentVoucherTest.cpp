// Tests of this page are being written in this session.
