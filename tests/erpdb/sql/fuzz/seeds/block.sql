BEGIN s.pkg.p(:x); p; delete b where a_id = :y; update a set nome = :n where id = 1; insert into b (id, a_id) select id, id from a; END;
