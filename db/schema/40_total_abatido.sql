-- Traced animals slaughtered per line and day.
--
-- The report asks for this total once for every carcass side of the day, so
-- counting the carcasses at each call would make the report quadratic in the
-- size of the day. The total is kept here instead, by statement triggers that
-- add and subtract what each change to carcasses, lots and orders moves. The
-- changes are applied as increments so that concurrent sessions never
-- overwrite each other's counts. A traced animal is one with an ear tag.

CREATE TABLE zelmo_pec.total_abatido_rastreado (
    id_linha_producao numeric(10,0) NOT NULL,
    data_abate        timestamp(0) without time zone NOT NULL,
    quantidade        numeric(10,0) NOT NULL,
    PRIMARY KEY (id_linha_producao, data_abate)
);

-- Adds signed counts to the totals of (line, day).
CREATE FUNCTION zelmo_pec.soma_total_abatido(linhas numeric[], datas timestamp[], quantidades numeric[])
    RETURNS void
    LANGUAGE sql
    AS $$
INSERT INTO zelmo_pec.total_abatido_rastreado AS t (id_linha_producao, data_abate, quantidade)
SELECT m.linha, m.data, sum(m.quantidade)
  FROM unnest(linhas, datas, quantidades) AS m(linha, data, quantidade)
 GROUP BY m.linha, m.data
HAVING sum(m.quantidade) <> 0
 ORDER BY m.linha, m.data
    ON CONFLICT (id_linha_producao, data_abate)
    DO UPDATE SET quantidade = t.quantidade + excluded.quantidade
$$;

-- Adds `sinal` for every traced carcass given by its lot and day, on the
-- line of the lot's order.
CREATE FUNCTION zelmo_pec.soma_registros(lotes numeric[], datas timestamp[], sinal numeric)
    RETURNS void
    LANGUAGE sql
    AS $$
SELECT zelmo_pec.soma_total_abatido(array_agg(oc.id_linha_producao), array_agg(m.data),
                                    array_agg(sinal))
  FROM unnest(lotes, datas) AS m(lote, data)
  JOIN zelmo_pec.lote_abate l ON l.id_lote_abate = m.lote
  JOIN zelmo_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = l.id_ordem_compra_gado
HAVING count(*) > 0
$$;

CREATE FUNCTION zelmo_pec.registro_abate_inserido() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
    AS $$
BEGIN
    PERFORM zelmo_pec.soma_registros(array_agg(n.id_lote_abate), array_agg(n.data_abate), 1)
       FROM novos n
      WHERE n.numero_brinco IS NOT NULL;
    RETURN NULL;
END $$;

CREATE FUNCTION zelmo_pec.registro_abate_excluido() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
    AS $$
BEGIN
    PERFORM zelmo_pec.soma_registros(array_agg(o.id_lote_abate), array_agg(o.data_abate), -1)
       FROM antigos o
      WHERE o.numero_brinco IS NOT NULL;
    RETURN NULL;
END $$;

CREATE FUNCTION zelmo_pec.registro_abate_alterado() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
    AS $$
BEGIN
    PERFORM zelmo_pec.soma_registros(array_agg(o.id_lote_abate), array_agg(o.data_abate), -1)
       FROM antigos o
      WHERE o.numero_brinco IS NOT NULL;
    PERFORM zelmo_pec.soma_registros(array_agg(n.id_lote_abate), array_agg(n.data_abate), 1)
       FROM novos n
      WHERE n.numero_brinco IS NOT NULL;
    RETURN NULL;
END $$;

CREATE TRIGGER registro_abate_total_insercao
    AFTER INSERT ON zelmo_pec.registro_abate
    REFERENCING NEW TABLE AS novos
    FOR EACH STATEMENT EXECUTE FUNCTION zelmo_pec.registro_abate_inserido();
CREATE TRIGGER registro_abate_total_exclusao
    AFTER DELETE ON zelmo_pec.registro_abate
    REFERENCING OLD TABLE AS antigos
    FOR EACH STATEMENT EXECUTE FUNCTION zelmo_pec.registro_abate_excluido();
CREATE TRIGGER registro_abate_total_alteracao
    AFTER UPDATE ON zelmo_pec.registro_abate
    REFERENCING OLD TABLE AS antigos NEW TABLE AS novos
    FOR EACH STATEMENT EXECUTE FUNCTION zelmo_pec.registro_abate_alterado();

-- A lot moved to another order, or an order to another line, moves its
-- traced carcasses from the old line's totals to the new line's.
CREATE FUNCTION zelmo_pec.lote_abate_alterado() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
    AS $$
BEGIN
    PERFORM zelmo_pec.soma_total_abatido(array_agg(d.linha), array_agg(d.data), array_agg(d.quantidade))
       FROM (SELECT oc.id_linha_producao AS linha, r.data_abate AS data,
                    CASE WHEN oc.id_ordem_compra_gado = o.id_ordem_compra_gado THEN -1 ELSE 1 END AS quantidade
               FROM antigos o
               JOIN novos n ON n.id_lote_abate = o.id_lote_abate
                           AND n.id_ordem_compra_gado <> o.id_ordem_compra_gado
               JOIN zelmo_pec.registro_abate r ON r.id_lote_abate = n.id_lote_abate
                                              AND r.numero_brinco IS NOT NULL
               JOIN zelmo_pec.ordem_compra_gado oc
                 ON oc.id_ordem_compra_gado IN (o.id_ordem_compra_gado, n.id_ordem_compra_gado)) d
     HAVING count(*) > 0;
    RETURN NULL;
END $$;

CREATE TRIGGER lote_abate_total_alteracao
    AFTER UPDATE ON zelmo_pec.lote_abate
    REFERENCING OLD TABLE AS antigos NEW TABLE AS novos
    FOR EACH STATEMENT EXECUTE FUNCTION zelmo_pec.lote_abate_alterado();

CREATE FUNCTION zelmo_pec.ordem_compra_gado_alterada() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
    AS $$
BEGIN
    PERFORM zelmo_pec.soma_total_abatido(array_agg(d.linha), array_agg(d.data), array_agg(d.quantidade))
       FROM (SELECT x.linha, r.data_abate AS data, x.sinal AS quantidade
               FROM antigos o
               JOIN novos n ON n.id_ordem_compra_gado = o.id_ordem_compra_gado
                           AND n.id_linha_producao <> o.id_linha_producao
               CROSS JOIN LATERAL (VALUES (o.id_linha_producao, -1), (n.id_linha_producao, 1)) AS x(linha, sinal)
               JOIN zelmo_pec.lote_abate l ON l.id_ordem_compra_gado = n.id_ordem_compra_gado
               JOIN zelmo_pec.registro_abate r ON r.id_lote_abate = l.id_lote_abate
                                              AND r.numero_brinco IS NOT NULL) d
     HAVING count(*) > 0;
    RETURN NULL;
END $$;

CREATE TRIGGER ordem_compra_gado_total_alteracao
    AFTER UPDATE ON zelmo_pec.ordem_compra_gado
    REFERENCING OLD TABLE AS antigos NEW TABLE AS novos
    FOR EACH STATEMENT EXECUTE FUNCTION zelmo_pec.ordem_compra_gado_alterada();

-- Rebuilds every total from the carcasses (after a bulk load with triggers
-- disabled, or to check the kept totals).
CREATE FUNCTION zelmo_pec.recalcula_total_abatido() RETURNS void
    LANGUAGE sql
    AS $$
DELETE FROM zelmo_pec.total_abatido_rastreado;
INSERT INTO zelmo_pec.total_abatido_rastreado (id_linha_producao, data_abate, quantidade)
SELECT oc.id_linha_producao, r.data_abate, count(*)
  FROM zelmo_pec.registro_abate r
  JOIN zelmo_pec.lote_abate l ON l.id_lote_abate = r.id_lote_abate
  JOIN zelmo_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = l.id_ordem_compra_gado
 WHERE r.numero_brinco IS NOT NULL
 GROUP BY oc.id_linha_producao, r.data_abate;
$$;

-- Only the triggers (which run as the owner, whoever changes the carcasses)
-- write the totals.
REVOKE EXECUTE ON FUNCTION zelmo_pec.soma_total_abatido(numeric[], timestamp[], numeric[]),
                           zelmo_pec.soma_registros(numeric[], timestamp[], numeric),
                           zelmo_pec.recalcula_total_abatido()
    FROM zelmo_user;
