select * from (select a.*, case when id between 1 and 2 then 'a' end x from a) v where exists (select 1 from b where b.a_id = v.id) and v.nome is not null
