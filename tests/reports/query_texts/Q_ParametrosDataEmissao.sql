select data_emissao_relatorio
  from zelmo_pec.parametros
  where codigo_empresa = :codigo_empresa
