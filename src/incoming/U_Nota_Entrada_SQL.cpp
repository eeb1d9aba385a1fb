/*
 * Builds the SQL texts that list, read, insert, change, delete and export entry notes; nothing
 * here runs them. The selects are assembled from shared tables of columns, joins and conditions:
 * item finds a column by its name, and juncoes adds just the joins the resulting text reads. The
 * insert and the update draw on the same two column tables, so a column added there enters both
 * and needs a bind of its own name. Binds and the comment markers in the list conditions stay in
 * the returned text for whoever runs it.
 */
#include "incoming/U_Nota_Entrada_SQL.h"

#include "incoming/U_Nota_Entrada_Pesquisa.h"

#include <QRegularExpression>
#include <QStringList>

#include <iterator>
#include <vector>

namespace nota_entrada_sql {

namespace {

// Columns both statements write as the row holds them.
const char *const kComuns[] = {
    "CODIGO_EMPRESA", "NOTA_ENTRADA", "SERIE", "ESPECIE", "DATA_EMISSAO", "DATA_ENTRADA", "NOTA_SAIDA", "ORIGEM", "OBSERVACOES",
    "SITUACAO", "SEQUENCIAL_CATEGORIA_ENTRADA", "CODIGO_OBJETO_CUSTO", "CODIGO_EMPENHO", "DOCUMENTO", "NUMERO_COMPLEMENTO",
    "CODIGO_INDICE", "ID_PROPRIEDADE_RURAL", "UF_DESTINO", "NOTA_COMPLEMENTO", "SERIE_COMPLEMENTO", "CODIGO_FUNCIONARIO",
    "ID_BOLETIM_OCORRENCIA_DEV", "PLACA_VEICULO", "UF_PLACA", "TIPO_FRETE", "ID_MODALIDADE_TRANSPORTE", "SEQUENCIAL_TRANSPORTADORA",
    "ID_RECEPCAO_PRODUTO", "ID_CONTA_CORRENTE_AGENTE", "ID_CONTA_CORRENTE_ENTIDADE", "PESO_BRUTO", "PESO_LIQUIDO", "ESPECIE_VOLUMES",
    "QUANTIDADE_VOLUMES", "ID_ORDEM_COMPRA_ANIMAL", "VALOR_IMPOSTO_IMPORTACAO", "ID_MODELO_DOCUMENTO_EFD", "ID_CONTROLE_TIMBRADO",
    "FORMA_PAGAMENTO", "IMPORTADA", "TIPO_DOCUMENTOS_RELACIONADOS", "RATEIO_MANUAL", "ID_CONTRATO", "SEQUENCIAL_TITULO_PAGAR",
    "VENCIMENTO_PARCELA", "CODIGO_TIPO_LIGACAO", "CODIGO_GRUPO_TENSAO", "ORIGEM_FRETE", "DESTINO_FRETE", "REGRA_FINANCEIRA_DEVOLUCAO",
};
// Amounts stored as 0 when empty.
const char *const kValores[] = {"DESPESAS_ACESSORIAS", "DESCONTOS", "TOTAL_PRODUTOS", "VALOR_IPI", "FRETE", "SUBSTITUICAO_ICMS", "VALOR_SERVICO"};

}  // namespace

namespace {

// The record's columns besides N.*, each once: the grid's list takes some of them by name.
const char *const kColunasRegistro[] = {
    "FU.NOME",
    "F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR",
    "F.CGC CGC_FORNECEDOR",
    "F.UF UF_FORNECEDOR",
    "NVL(F.FORMA_CALCULO_DIFAL, 'U') FORMA_CALCULO_DIFAL",
    "NVL(F.NATUREZA_ESTABELECIMENTO, 0) NATUREZA_ESTABELECIMENTO",
    "CL.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE",
    "CL.CGC CGC_CLIENTE",
    "E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA",
    "E.UF UF_EMPRESA",
    "PA.CODIGO_PAIS",
    "SUBSTR(C.DESCRICAO, 1, 40) NOME_CATEGORIA",
    "C.OBRIGATORIO_TITULO_PAGAR",
    "C.EH_FRETE",
    "C.IMPRIME_NOTA",
    "C.REGISTRO_88_GRF",
    "C.CREDITO_CIAP",
    "C.LIVRO_FISCAL",
    "C.CONTABILIZAR",
    "C.IMPORTACAO",
    "C.EXIGE_ORDEM_COMPRA_ANIMAIS",
    "C.EXIGE_OS_MNT_APLICACAO_DIRETA",
    "C.NOTA_COMPLEMENTO CATEGORIA_NOTA_COMPLEMENTO",
    "C.REALIZAR_APONTAMENTO_RET_REM",
    "C.DEVOLUCAO",
    "N.SITUACAO SITUACAO_NOTA",
    "CASE WHEN N.DATA_BAIXA_DIVERGENCIA IS NOT NULL THEN 'FECHADA' ELSE NOVRA_NFE.DESCRICAO_SITUACAO(N.SITUACAO, 'NE') END DESCRICAO_SITUACAO",
    "CASE WHEN N.ID_PROPRIEDADE_RURAL IS NOT NULL THEN PR.UF WHEN F.CGC IS NULL THEN CL.UF ELSE F.UF END UF_CLIENTE_FORNECEDOR",
    "CASE WHEN F.CGC IS NULL THEN N.CODIGO_CLIENTE ELSE N.CODIGO_FORNECEDOR END CODIGO_CLIENTE_FORNECEDOR",
    "CASE WHEN F.CGC IS NULL THEN CL.RAZAO_SOCIAL ELSE F.RAZAO_SOCIAL END NOME_CLIENTE_FORNECEDOR",
    "(SELECT COUNT(*) FROM NOVRA_MAT.ENTRADA_TRANSFERENCIA T WHERE T.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA) TRANSFERENCIA",
    "I.DESCRICAO DESCRICAO_INDICE",
    "PR.DESCRICAO DESC_PROPRIEDADE_RURAL",
    "TR.RAZAO_SOCIAL",
    "NVL(M.CODIGO, MC.CODIGO) CODIGO_MODELO_DOCUMENTO",
    "NVL(M.DESCRICAO, MC.DESCRICAO) DESCRICAO_MODELO_DOCUMENTO",
    "CASE WHEN NF.EMITENTE = 0 THEN NOVRA_NFE.DESCRICAO_SITUACAO(NF.SITUACAO, 'NF')\n"
     "WHEN N.DATA_BAIXA_DIVERGENCIA IS NOT NULL THEN 'FECHADA' ELSE NOVRA_NFE.DESCRICAO_SITUACAO(N.SITUACAO, 'NE') END DESC_SITUACAO",
    "CASE WHEN NF.EMITENTE = 0 THEN NOVRA_NFE.DESCRICAO_FORMA_EMISSAO(NF.FORMA_EMISSAO) END DESC_FORMA_EMISSAO",
    "CASE WHEN NF.EMITENTE = 0 THEN NVL(NF.USUARIO_CRIACAO, '') || ' ' || NVL(TO_CHAR(NF.DATA_CRIACAO, 'DD/MM/YYYY HH24:MI'), '') END CRIACAO",
    "CT.NUMERO_TIMBRADO",
    "CT.DATA_VALIDADE",
    "CASE WHEN NVL(N.IMPORTADA, 0) = 1 THEN 'Sim' ELSE 'Não' END IMPORTADA_D",
    "CASE WHEN H.EVENTO IS NULL THEN NULL WHEN H.EVENTO IN ('CO', '1') THEN 'Sim/Confirmado' ELSE 'Sim' END MDE",
    "CASE H.EVENTO WHEN 'CO' THEN 'Confirmação da Operação' WHEN '1' THEN 'Confirmação da Operação'\n"
     "WHEN 'CC' THEN 'Ciência da Operação' WHEN '2' THEN 'Ciência da Operação'\n"
     "WHEN 'DO' THEN 'Desconhecimento' WHEN '3' THEN 'Desconhecimento'\n"
     "WHEN 'OR' THEN 'Operação não Realizada' WHEN '4' THEN 'Operação não Realizada'\n"
     "WHEN 'X' THEN 'Desacordo' END ULTIMO_EVENTO",
    "MDE.SITUACAO_NFE SITUACAO_MDE",
    "MDE.TIPO_CONSULTA TIPO_MDE",
    "MDE.ARQUIVO_XML_INVALIDO",
    "CASE WHEN EXISTS (SELECT 1 FROM NOVRA_VEN.ITEM_MULTICTE IM WHERE IM.CTE_CHAVE_ACESSO = N.CHAVE_ACESSO_NFE) THEN 'Sim' END MULTICTE",
    "MT.CODIGO_MODALIDADE_TRANSPORTE",
    "MT.DESCRICAO_MODALIDADE_TRANSP",
    "NVL(MT.UTILIZA_PLACA, 0) UTILIZA_PLACA",
    "CO.DESCRICAO CID_ORIG_DESC",
    "CD.DESCRICAO CID_DEST_DESC",
    "CTR.DESCRICAO DESCRICAO_CONTRATO",
    "TPC.NUMERO_TITULO",
    "TPC.VALOR VALOR_TITULO",
    // The partner's tax regime the entry rules match: 2 Simples Nacional, 1 a final consumer returning goods.
    "CASE WHEN NVL(EN.SIMPLES_NACIONAL, 0) = 1 THEN 2 WHEN NVL(C.DEVOLUCAO, 0) = 1 AND NVL(CL.CONSUMIDOR_FINAL, 0) = 1 THEN 1 ELSE 0 END ENQUADRAMENTO",
    "(SELECT MAX(EM.DESCRICAO) FROM NOVRA_GER.EMPENHO EM WHERE EM.CODIGO_EMPENHO = N.CODIGO_EMPENHO) DESCRICAO_EMPENHO",
    "(SELECT MAX(OC.DESCRICAO) FROM NOVRA_GER.OBJETO_CUSTO OC WHERE OC.CODIGO_OBJETO_CUSTO = N.CODIGO_OBJETO_CUSTO) DESCRICAO_OBJETO_CUSTO",
};

// The note and what the record joins to it, each with its alias.
struct Juncao {
    // juncoes looks for the alias followed by a dot, so it must be spelled as in the clause. The
    // text is the whole clause and ends in a line break, because clauses are put together without
    // a separator.
    const char *alias, *texto;
};
// The order matters twice. Entry 0 is the FROM clause, which juncoes takes unconditionally, and a
// join must stand after those its ON condition reads: EN after F and CL, PA after E, MC after C.
// All are left joins, so a note without a supplier, category or title keeps its row. H and MDE
// take the highest id for the access key, which gives at most the latest row instead of one per
// event or query.
const Juncao kJuncoes[] = {
    {"N", "  FROM NOVRA_MAT.NOTA_ENTRADA N\n"},
    {"FU", "  LEFT JOIN NOVRA_RH.FUNCIONARIO FU ON FU.CODIGO_FUNCIONARIO = N.CODIGO_FUNCIONARIO\n"},
    {"F", "  LEFT JOIN NOVRA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR\n"},
    {"CL", "  LEFT JOIN NOVRA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"},
    {"E", "  LEFT JOIN NOVRA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"},
    {"EN", "  LEFT JOIN NOVRA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = CASE WHEN F.CGC IS NULL THEN CL.ID_ENTIDADE ELSE F.ID_ENTIDADE END\n"},
    {"PA", "  LEFT JOIN NOVRA_FIS.PAIS PA ON PA.ID_PAIS = E.ID_PAIS\n"},
    {"C", "  LEFT JOIN NOVRA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA\n"},
    {"I", "  LEFT JOIN NOVRA_FIN.INDICE I ON I.CODIGO_INDICE = N.CODIGO_INDICE\n"},
    {"PR", "  LEFT JOIN NOVRA_VEN.V_PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = N.ID_PROPRIEDADE_RURAL\n"},
    {"TR", "  LEFT JOIN NOVRA_VEN.TRANSPORTADORA TR ON TR.SEQUENCIAL_TRANSPORTADORA = N.SEQUENCIAL_TRANSPORTADORA\n"},
    {"M", "  LEFT JOIN NOVRA_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = N.ID_MODELO_DOCUMENTO_EFD\n"},
    {"MC", "  LEFT JOIN NOVRA_FIS.MODELO_DOCUMENTO_EFD MC ON MC.ID_MODELO_DOCUMENTO_EFD = C.ID_MODELO_DOCUMENTO_EFD\n"},
    {"NF", "  LEFT JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"},
    {"CT", "  LEFT JOIN NOVRA_FIS.CONTROLE_TIMBRADO CT ON CT.ID_CONTROLE_TIMBRADO = N.ID_CONTROLE_TIMBRADO\n"},
    {"H", "  LEFT JOIN NOVRA_NFE.HISTORICO_MANIFESTO H ON H.ID_HISTORICO_MANIFESTO =\n"
     "       (SELECT MAX(H2.ID_HISTORICO_MANIFESTO) FROM NOVRA_NFE.HISTORICO_MANIFESTO H2 WHERE H2.CHAVE_ACESSO = N.CHAVE_ACESSO_NFE)\n"},
    {"MDE", "  LEFT JOIN NOVRA_FIS.MDE_CONSULTARETORNO MDE ON MDE.ID_MDECONSULTARETORNO =\n"
     "       (SELECT MAX(M2.ID_MDECONSULTARETORNO) FROM NOVRA_FIS.MDE_CONSULTARETORNO M2 WHERE M2.CHAVE = N.CHAVE_ACESSO_NFE)\n"},
    {"MT", "  LEFT JOIN NOVRA_MAT.MODALIDADE_TRANSPORTE MT ON MT.ID_MODALIDADE_TRANSPORTE = N.ID_MODALIDADE_TRANSPORTE\n"},
    {"CO", "  LEFT JOIN NOVRA_FIN.CIDADE CO ON CO.ID_CIDADE = N.ORIGEM_FRETE\n"},
    {"CD", "  LEFT JOIN NOVRA_FIN.CIDADE CD ON CD.ID_CIDADE = N.DESTINO_FRETE\n"},
    {"CTR", "  LEFT JOIN NOVRA_FIN.CONTRATO CTR ON CTR.ID_CONTRATO = N.ID_CONTRATO\n"},
    {"TPC", "  LEFT JOIN NOVRA_FIN.TITULO_PAGAR TPC ON TPC.SEQUENCIAL_TITULO_PAGAR = N.SEQUENCIAL_TITULO_PAGAR\n"},
};

// The (I) and (F) markers are SQL comments, so a block between them stays in force unless it is
// cut out. The situation flags are joined by OR: a divergent note with a settlement date shows
// under :DIVERGENTE as well as under :FECHADA. The date test is half open: with a final date of
// the 10th, a note entered on the 10th at 23:59 stays and one of the 11th at 00:00 does not. NVL
// on the category's permission flag keeps notes without a category. Any select using this text
// must join C.
const char *const kCondicoes =
        " WHERE N.SEQUENCIAL_NOTA_ENTRADA > 0\n"
        "   /*EMPRESA(I)*/ AND N.CODIGO_EMPRESA = :CODIGO_EMPRESA /*EMPRESA(F)*/\n"
        "   AND N.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM NOVRA.EMPRESAS_PERMITIDAS EP)\n"
        "   AND N.ORIGEM IN ('M', 'D', 'R', 'A')\n"
        "   AND NOT EXISTS (SELECT 1 FROM NOVRA_VEN.DEVOLUCAO_CLIENTE DC WHERE DC.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)\n"
        "   AND (NVL(C.UTILIZA_PERMISSAO_USUARIO, 0) = 0\n"
        "        OR EXISTS (SELECT 1 FROM NOVRA_MAT.CATEGORIA_ENTRADA_USUARIO CU\n"
        "                    WHERE CU.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA AND UPPER(CU.USUARIO) = USER))\n"
        "   AND ((N.SITUACAO = 'A' AND :ABERTA = 'S') OR (N.SITUACAO = 'D' AND :DIVERGENTE = 'S')\n"
        "        OR (N.SITUACAO = 'V' AND :ADVERTENCIA = 'S') OR (N.SITUACAO = 'C' AND :CANCELADA = 'S')\n"
        "        OR (N.SITUACAO = 'R' AND :DENEGADA = 'S') OR (N.SITUACAO = 'O' AND :AG_ANALISE = 'S')\n"
        "        OR (N.SITUACAO = 'L' AND :ANALISADO = 'S')\n"
        "        OR ((N.SITUACAO = 'F' OR N.DATA_BAIXA_DIVERGENCIA IS NOT NULL) AND :FECHADA = 'S'))\n"
        "   /*DATA(I)*/ AND N.DATA_ENTRADA >= :DATA_INICIAL AND N.DATA_ENTRADA < :DATA_FINAL + 1 AND NVL(:ELIMINAR_FILTRO_DATA, 0) <> 1 /*DATA(F)*/\n"
        "   /*CHAVE(I)*/ AND N.SEQUENCIAL_NOTA_ENTRADA = :CHAVE /*CHAVE(F)*/\n"
        "   AND (N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA OR :SEQUENCIAL_NOTA_ENTRADA IS NULL)\n"
        "   /*FILTRO*/\n"
        // The key is never null: saying where its nulls go lets the embedded server walk the
        // company and entry-date index backwards instead of sorting the list.
        " ORDER BY N.DATA_ENTRADA DESC, N.SEQUENCIAL_NOTA_ENTRADA DESC NULLS LAST";

// The columns the grid shows and draws by, and what a scroll reads (IMPORTADA).
const char *const kColunasGrade[] = {
    "CODIGO_EMPRESA", "CODIGO_MODELO_DOCUMENTO", "ESPECIE", "SERIE", "NOTA_ENTRADA", "DESC_SITUACAO", "DESC_FORMA_EMISSAO",
    "SEQUENCIAL_CATEGORIA_ENTRADA", "CODIGO_CLIENTE_FORNECEDOR", "NOME_CLIENTE_FORNECEDOR", "DATA_EMISSAO", "DATA_ENTRADA", "VALOR_TOTAL",
    "CHAVE_ACESSO_NFE", "CRIACAO", "IMPORTADA_D", "SITUACAO", "SEQUENCIAL_NOTA_ENTRADA", "ULTIMO_EVENTO", "MDE", "MULTICTE", "IMPORTADA",
};

// The item of the select list named so (its alias, or the column it reads); else the note's own
// column.
QString item(const QString &nome)
{
    // The name of an entry is its last piece after splitting at blanks and dots: "FU.NOME" gives
    // NOME, and "F.CGC CGC_FORNECEDOR" gives CGC_FORNECEDOR. An expression therefore has to end in
    // its alias, or it cannot be found. The first match wins.
    for (const char *c : kColunasRegistro) {
        const QString i = QString::fromUtf8(c);
        const QString ultimo = i.section(QRegularExpression(QStringLiteral("[\\s.]+")), -1);
        if (ultimo.compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    }
    // The whole name must match, so SITUACAO does not find SITUACAO_NOTA and becomes N.SITUACAO. A
    // misspelt name also ends up here and shows only when the database rejects the column.
    return QStringLiteral("N.") + nome;
}

// The joins that the text reads (and those their own conditions read), in the record's order; an
// empty text takes them all. A join nothing reads would still cost a look-up per note where its
// key is not unique.
QString juncoes(const QString &leitura)
{
    std::vector<bool> usada(std::size(kJuncoes), leitura.isEmpty());
    // The note itself is needed even when the text names no column of it, as the joins hang on it.
    usada[0] = true;
    auto le = [](const QString &texto, const char *alias) {
        // The word boundary and the dot keep short aliases apart: C is found in "C.DEVOLUCAO", but
        // not in "MC.CODIGO" or "CTR.DESCRICAO". Subselects in the text must not reuse an alias of
        // kJuncoes, or they would pull in that join.
        return texto.contains(QRegularExpression(QStringLiteral("\\b%1\\.").arg(QString::fromLatin1(alias))));
    };
    // Repeats until a pass adds nothing, because a join may need one that stands earlier in the
    // table. For a text reading just PA.CODIGO_PAIS, the first pass marks PA, the second marks E,
    // which the condition of PA reads, and the third finds nothing new. Marks are never taken
    // back, so the loop ends.
    for (bool mudou = true; mudou;) {
        mudou = false;
        for (size_t i = 0; i < std::size(kJuncoes); ++i) {
            if (usada[i])
                continue;
            bool lida = le(leitura, kJuncoes[i].alias);
            for (size_t j = 0; j < std::size(kJuncoes) && !lida; ++j)
                lida = usada[j] && j != i && le(QString::fromUtf8(kJuncoes[j].texto), kJuncoes[i].alias);
            if (lida)
                usada[i] = mudou = true;
        }
    }
    QString texto;
    // Written in table order, not in the order of marking, so that a clause never refers to an
    // alias joined after it.
    for (size_t i = 0; i < std::size(kJuncoes); ++i)
        if (usada[i])
            texto += QString::fromUtf8(kJuncoes[i].texto);
    return texto;
}

// The record's every column.
QString colunasRegistro()
{
    QStringList colunas{QStringLiteral("N.*")};
    for (const char *c : kColunasRegistro)
        colunas << QString::fromUtf8(c);
    // The empty argument asks for every join. The text ends after the joins, so a caller can
    // append its own WHERE.
    return QStringLiteral("SELECT /* PRG# 1753 */ ") + colunas.join(QStringLiteral(",\n       ")) + QStringLiteral("\n") + juncoes(QString());
}

}  // namespace

QString lista()
{
    return colunasRegistro() + QString::fromUtf8(kCondicoes);
}

// Same conditions and order as lista, with a shorter select list and fewer joins: the title,
// contract, city and carrier joins, among others, drop out because nothing here reads them.
QString listaGrade()
{
    QStringList colunas;
    for (const char *c : kColunasGrade)
        colunas << item(QString::fromLatin1(c));
    // The search line's columns travel in the same text (Pesquisa's fields over the notes).
    QString leitura = colunas.join(QLatin1Char(' ')) + QString::fromUtf8(kCondicoes);
    for (const int campo : {pesquisa_nota_entrada::Documento, pesquisa_nota_entrada::ChaveAcesso, pesquisa_nota_entrada::CodigoEmitente,
                            pesquisa_nota_entrada::CpfCnpjEmitente, pesquisa_nota_entrada::NomeEmitente})
        leitura += QLatin1Char(' ') + pesquisa_nota_entrada::colunaNotas(campo);
    return QStringLiteral("SELECT /* PRG# 1753 */ ") + colunas.join(QStringLiteral(",\n       ")) + QStringLiteral("\n") + juncoes(leitura)
           + QString::fromUtf8(kCondicoes);
}

QString registro()
{
    // The key is the only condition. A note that the list's company, permission, situation or date
    // conditions would hide is still read, and a null key finds no row.
    return colunasRegistro() + QStringLiteral(" WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA");
}

QString insercao()
{
    // The two lists run in parallel: the column at a position takes the value at the same
    // position. Whatever is appended to one needs its counterpart in the other, in the same order.
    QStringList colunas{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")}, valores{QStringLiteral(":SEQUENCIAL_NOTA_ENTRADA")};
    colunas << QStringLiteral("CODIGO_FORNECEDOR") << QStringLiteral("CODIGO_CLIENTE");
    // A code of 0 stands for no partner and is stored as null, so that a note does not point to a
    // supplier or client numbered 0.
    valores << QStringLiteral("NULLIF(:CODIGO_FORNECEDOR, 0)") << QStringLiteral("NULLIF(:CODIGO_CLIENTE, 0)");
    for (const char *c : kComuns) {
        colunas << QString::fromLatin1(c);
        // The bind carries the name of the column, so SERIE becomes :SERIE; a null bind is stored
        // as null.
        valores << QLatin1Char(':') + QString::fromLatin1(c);
    }
    for (const char *c : kValores) {
        colunas << QString::fromLatin1(c);
        // An empty amount goes in as 0, so sums over these columns meet no null from this
        // statement.
        valores << QStringLiteral("NVL(:%1, 0)").arg(QString::fromLatin1(c));
    }
    colunas << QStringLiteral("VALOR_TOTAL") << QStringLiteral("SENHA") << QStringLiteral("CONFERIDA") << QStringLiteral("CHAVE_ACESSO_NFE")
            << QStringLiteral("VOUCHER") << QStringLiteral("VOUCHER_UTILIZADO");
    // Same order as the six columns above: an empty SENHA becomes 0 and an empty CONFERIDA becomes
    // 'N'. The access key is written as bound, without the condition that alteracao puts on it.
    valores << QStringLiteral(":VALOR_TOTAL") << QStringLiteral("NVL(:SENHA, 0)") << QStringLiteral("NVL(:CONFERIDA, 'N')")
            << QStringLiteral(":CHAVE_ACESSO_NFE") << QStringLiteral(":VOUCHER") << QStringLiteral(":VOUCHER_UTILIZADO");
    return QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA /*PRG #1753*/ (%1)\nVALUES (%2)").arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
}

// Sets the shared columns plus the settlement of a divergence, which the insert leaves out. SENHA,
// VOUCHER and VOUCHER_UTILIZADO are written by the insert alone and keep their stored values here.
QString alteracao()
{
    QStringList sets;
    sets << QStringLiteral("CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR") << QStringLiteral("CODIGO_CLIENTE = NULLIF(:CODIGO_CLIENTE, 0)");
    // One argument fills both places, giving for instance "SERIE = :SERIE". Every column is set on
    // each update, so a bind left null clears the stored value.
    for (const char *c : kComuns)
        sets << QStringLiteral("%1 = :%1").arg(QString::fromLatin1(c));
    for (const char *c : kValores)
        sets << QStringLiteral("%1 = NVL(:%1, 0)").arg(QString::fromLatin1(c));
    // The access key changes only when IMPRIME_NOTA is 0 or null and the note is not imported.
    // With :IMPRIME_NOTA = 1 or :IMPORTADA = 1 the ELSE branch assigns the stored key to itself,
    // so a different bound key is ignored. :IMPRIME_NOTA is not a column written here; the
    // record's select reads it from the category, so it must be bound in addition to the row's own
    // columns.
    sets << QStringLiteral("VALOR_TOTAL = NVL(:VALOR_TOTAL, 0)") << QStringLiteral("CONFERIDA = NVL(:CONFERIDA, 'N')")
         << QStringLiteral("CHAVE_ACESSO_NFE = CASE WHEN NVL(:IMPRIME_NOTA, 0) = 0 AND NVL(:IMPORTADA, 0) <> 1 THEN :CHAVE_ACESSO_NFE ELSE CHAVE_ACESSO_NFE END")
         << QStringLiteral("USUARIO_BAIXA_DIVERGENCIA = :USUARIO_BAIXA_DIVERGENCIA") << QStringLiteral("DATA_BAIXA_DIVERGENCIA = :DATA_BAIXA_DIVERGENCIA")
         << QStringLiteral("JUSTIFICATIVA_BAIXA_DIVERGEN = :JUSTIFICATIVA_BAIXA_DIVERGEN");
    // The row is found by the key in the :OLD_ bind, and the key itself is not among the columns
    // set.
    return QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA /*PRG #1753*/ SET %1\n WHERE SEQUENCIAL_NOTA_ENTRADA = :OLD_SEQUENCIAL_NOTA_ENTRADA")
        .arg(sets.join(QStringLiteral(",\n       ")));
}

QString exclusao()
{
    // Shares the :OLD_ key bind with alteracao. When the row is already gone, the statement
    // succeeds with zero rows, so only the affected count tells the difference.
    return QStringLiteral("DELETE FROM NOVRA_MAT.NOTA_ENTRADA /*PRG #1753*/ WHERE SEQUENCIAL_NOTA_ENTRADA = :OLD_SEQUENCIAL_NOTA_ENTRADA");
}

// Lists the notes that have a stored XML, with the grid's columns and the document itself as
// DOWNLOAD. It has no situation or category permission test, so cancelled notes and those of
// restricted categories appear too, while the limit to permitted companies remains.
QString listaExportacaoXml()
{
    // CHECK is a reserved word in SQL, hence the quotes around the alias. The constant gives every
    // row a 0 in that column.
    QStringList colunas{QStringLiteral("0 \"CHECK\"")};
    for (const char *c : kColunasGrade)
        colunas << item(QString::fromLatin1(c));
    // These three names resolve through item to other joins than the grid needs, among them TPC
    // for the title's value. X is not in kJuncoes; its join comes with the conditions below.
    colunas << item(QStringLiteral("CGC_FORNECEDOR")) << item(QStringLiteral("DESCRICAO_MODELO_DOCUMENTO")) << item(QStringLiteral("VALOR_TITULO"))
            << QStringLiteral("X.ARQUIVO_XML DOWNLOAD") << QStringLiteral("N.CHAVE_ACESSO_NFE CHAVE");
    // The inner join drops notes without an XML row. A company of 0 takes in every permitted
    // company, while a null one finds nothing, as neither comparison is then true. The dates are
    // half open as in the lists, but the order is oldest first.
    const QString condicoes = QStringLiteral(
            "  JOIN NOVRA_FIS.MDE_XMLNFE X ON X.CHAVE = N.CHAVE_ACESSO_NFE\n"
            " WHERE (N.CODIGO_EMPRESA = :CODIGO_EMPRESA OR :CODIGO_EMPRESA = 0)\n"
            "   AND N.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM NOVRA.EMPRESAS_PERMITIDAS EP)\n"
            "   AND N.ORIGEM IN ('M', 'D', 'R', 'A')\n"
            "   AND NOT EXISTS (SELECT 1 FROM NOVRA_VEN.DEVOLUCAO_CLIENTE DC WHERE DC.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)\n"
            "   AND N.DATA_ENTRADA >= :DATA_INICIAL AND N.DATA_ENTRADA < :DATA_FINAL + 1\n"
            " ORDER BY N.DATA_ENTRADA, N.SEQUENCIAL_NOTA_ENTRADA");
    // Only the columns are searched for aliases, which is enough while the conditions read N, X
    // and their own subselects. A condition on another alias would have to be added to the
    // searched text. C is joined here solely because the condition of MC reads it.
    return QStringLiteral("SELECT ") + colunas.join(QStringLiteral(",\n       ")) + QStringLiteral("\n") + juncoes(colunas.join(QLatin1Char(' '))) + condicoes;
}

}  // namespace nota_entrada_sql
