-- Server functions the report calls. A package member PKG.MEMBER is the
-- function pkg__member. The report calls the concatenations and the total
-- once per carcass side of a day, so each is a few index look-ups.

-- ZELMO.PERMISSAO_EMPRESA(company): 1 when the login user may see the
-- company, else 0. Runs as its owner: the permission table is not readable
-- by the suite's role.
CREATE FUNCTION zelmo.permissao_empresa(codigo_empresa numeric) RETURNS numeric
    LANGUAGE sql STABLE SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
    AS $$
SELECT CASE WHEN EXISTS (SELECT 1
                           FROM zelmo.usuario_empresa u
                          WHERE u.usuario = upper(session_user)
                            AND u.codigo_empresa = permissao_empresa.codigo_empresa)
            THEN 1 ELSE 0 END::numeric
$$;

-- ZELMO_PEC.PKG_ORDEM_COMPRA_GADO.TOTAL_ABATIDO_RASTREADO(line, day): traced
-- animals slaughtered on the line that day (0 when none).
CREATE FUNCTION zelmo_pec.pkg_ordem_compra_gado__total_abatido_rastreado(
        id_linha_producao numeric, data_abate timestamp) RETURNS numeric
    LANGUAGE sql STABLE
    AS $$
SELECT coalesce((SELECT t.quantidade
                   FROM zelmo_pec.total_abatido_rastreado t
                  WHERE t.id_linha_producao = $1
                    AND t.data_abate = date_trunc('day', $2)), 0)
$$;

-- ZELMO_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO_CAMARA(carcass, side): codes
-- of the destinations the side ('A' or 'B') conforms to, or that both sides
-- conform to ('AB'), by priority, joined by commas; null when none.
CREATE FUNCTION zelmo_pec.pkg_destino_abate__concatena_destino_camara(
        id_registro_abate numeric, banda text) RETURNS text
    LANGUAGE sql STABLE
    AS $$
SELECT string_agg(d.sigla, ',' ORDER BY d.prioridade NULLS LAST, d.sigla)
  FROM zelmo_pec.destino_abate d
 WHERE d.id_destino_abate IN (
        SELECT rd.id_destino_abate
          FROM zelmo_pec.registro_abate_destino rd
         WHERE rd.id_registro_abate = $1
           AND rd.banda IN (CASE WHEN $2 = 'AB' THEN 'A' ELSE $2 END,
                            CASE WHEN $2 = 'AB' THEN 'B' ELSE $2 END)
         GROUP BY rd.id_destino_abate
        HAVING count(*) = CASE WHEN $2 = 'AB' THEN 2 ELSE 1 END)
$$;

-- ZELMO_PEC.PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS_PONTO_CTRL(carcass,
-- last point, only declassifying, repeated, side): codes (CODIGO of the
-- reason) of the anomalies recorded for exactly that side label, joined by
-- commas in the order of the control points (points missing from the view
-- last), null when none.
--   last point         only points up to this one's order (a point that is
--                      not in the view, or null, sets no limit); points missing
--                      from the view are always listed
--   only declassifying 1: only anomalies that led to 'NR' or 'NE'; 0: all
--   repeated           1: a code once per record; 0: each code once
CREATE FUNCTION zelmo_pec.pkg_historico_anomalia__concatena_anomalias_ponto_ctrl(
        id_registro_abate numeric, ponto_controle_final text,
        somente_desclassificantes numeric, repetidos numeric, banda text) RETURNS text
    LANGUAGE sql STABLE
    AS $$
SELECT string_agg(x.codigo::text, ',' ORDER BY x.ordem NULLS LAST, x.quando NULLS LAST, x.id)
  FROM (SELECT h.codigo_motivo AS codigo, vp.ordem, h.data_registro AS quando,
               h.id_historico_anomalia AS id,
               row_number() OVER (PARTITION BY h.codigo_motivo
                                  ORDER BY vp.ordem NULLS LAST, h.data_registro NULLS LAST,
                                           h.id_historico_anomalia) AS vez
          FROM zelmo_pec.historico_anomalia h
          LEFT JOIN zelmo_pec.v_descricao_ponto_controle vp ON vp.ponto_controle = h.ponto_controle
         WHERE h.id_registro_abate = $1
           AND h.banda = $5
           AND (coalesce($3, 0) = 0 OR h.resultado_classificacao IN ('NR', 'NE'))
           AND (vp.ordem IS NULL
                OR vp.ordem <= coalesce((SELECT f.ordem
                                           FROM zelmo_pec.v_descricao_ponto_controle f
                                          WHERE f.ponto_controle = $2), vp.ordem))) x
 WHERE x.vez = 1 OR coalesce($4, 0) = 1
$$;

-- ZELMO_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE(lot): the name of the owner
-- of the cattle the lot was bought from (through its purchase order).
CREATE FUNCTION zelmo_pec.pkg_lote_abate__nome_pecuarista_lote(id_lote_abate numeric) RETURNS text
    LANGUAGE sql STABLE
    AS $$
SELECT p.nome
  FROM zelmo_pec.lote_abate l
  JOIN zelmo_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = l.id_ordem_compra_gado
  JOIN zelmo_pec.pecuarista p ON p.id_pecuarista = oc.id_pecuarista
 WHERE l.id_lote_abate = $1
$$;

-- ZELMO_PEC.PKG_LOTE_ABATE.PROPRIEDADE_RURAL_LOTE(lot): the name of the rural
-- property the lot's cattle came from (through its purchase order).
CREATE FUNCTION zelmo_pec.pkg_lote_abate__propriedade_rural_lote(id_lote_abate numeric) RETURNS text
    LANGUAGE sql STABLE
    AS $$
SELECT pr.nome
  FROM zelmo_pec.lote_abate l
  JOIN zelmo_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = l.id_ordem_compra_gado
  JOIN zelmo_pec.propriedade_rural pr ON pr.id_propriedade_rural = oc.id_propriedade_rural
 WHERE l.id_lote_abate = $1
$$;
