// The import saves' writers beside the invoice: a CT-e item's import parameter, learned once per
// category and description, and the referenced documents of the new invoice.
#include "incoming/ImportacaoXmlGravacaoComum.h"

#include "db/Field.h"
#include "db/Query.h"
#include "incoming/ImportacaoXmlComum.h"
#include "module/U_NOVRA.h"

#include <QDate>
#include <QDateTime>
#include <QMap>

namespace importacao_xml {

namespace {

// Writes two kinds of row that go with a saved invoice: import parameters for CT-e items and the
// documents the invoice refers to. For the documents, a dataset is first read into plain structs;
// each struct then becomes a map of column names to values, filled according to the access key or
// the model, and the map is turned into one INSERT. The maps let a row carry just the columns its
// case has. The functions hold no state between calls; what they share is the database.
void liga(TQuery *q, const char *nome, const QVariant &valor) { q->ParamByName(QString::fromLatin1(nome))->SetValue(valor); }

// Trimming matters to the tests made later: a key of blanks counts as no key, and a model of "01 "
// still equals "01".
QString texto(TDataSet *ds, const char *nome) { return ds->FieldByName(QString::fromLatin1(nome))->AsString().trimmed(); }

// The row's columns by name; only the names written here reach the statement.
void insereDocumento(const QMap<QString, QVariant> &colunas)
{
    // Two lists built in one pass, so the column at a place and its mark agree: CHAVE_ACESSO pairs
    // with :CHAVE_ACESSO.
    QStringList nomes, marcas;
    for (auto it = colunas.cbegin(); it != colunas.cend(); ++it) {
        nomes << it.key();
        marcas << QLatin1Char(':') + it.key();
    }
    // The map's keys become SQL text, so they must stay literals of this code; the values travel
    // as binds.
    auto q = NovaConsulta(QStringLiteral("INSERT INTO NOVRA_MAT.NOTA_ENTRADA_DOCUMENTOS (") + nomes.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                          + marcas.join(QStringLiteral(", ")) + QStringLiteral(")"));
    for (auto it = colunas.cbegin(); it != colunas.cend(); ++it)
        q->ParamByName(it.key())->SetValue(it.value());
    q->ExecSQL();
}

// The company's own NF-e of the key: the last one read decides.
void ligaNfe(QMap<QString, QVariant> &linha, const QString &chave, double codigoEmpresa)
{
    // The search comes back as a raw pointer with no owner given, so the unique_ptr here is what
    // frees it.
    std::unique_ptr<TQuery> q(NovaBuscaNfe(nullptr));
    q->ParamByName(QStringLiteral("chave_acesso"))->SetAsString(chave);
    q->ParamByName(QStringLiteral("codigo_empresa"))->SetAsFloat(codigoEmpresa);
    q->Open();
    // A key no note of the firm has is still the document the freight carried.
    linha.insert(QStringLiteral("MODELO"), QStringLiteral("NFE"));
    linha.insert(QStringLiteral("CHAVE_ACESSO"), chave);
    linha.insert(QStringLiteral("TIPO"), QStringLiteral("I"));
    for (q->First(); !q->Eof(); q->Next()) {
        const bool saida = q->FieldByName(QStringLiteral("TIPO_DOCUMENTO"))->AsInteger() == 1;
        // Both links go before one is set: if the first row were an entry and the second an issued
        // note, the earlier NOTA_ENTRADA_RELACIONADA would otherwise stay beside
        // NOTA_SAIDA_RELACIONADA.
        linha.remove(QStringLiteral("NOTA_SAIDA_RELACIONADA"));
        linha.remove(QStringLiteral("NOTA_ENTRADA_RELACIONADA"));
        linha.insert(QStringLiteral("TIPO"), saida ? QStringLiteral("S") : QStringLiteral("E"));
        linha.insert(saida ? QStringLiteral("NOTA_SAIDA_RELACIONADA") : QStringLiteral("NOTA_ENTRADA_RELACIONADA"), q->FieldByName(QStringLiteral("SEQUENCIAL_NOTA"))->Value());
    }
}

// A paper or producer's note: the producer's note on file, or the document as informed.
void ligaNotaProdutor(QMap<QString, QVariant> &linha, const DocumentoReferenciado &d, bool papel)
{
    linha.insert(QStringLiteral("MODELO"), papel ? QStringLiteral("NF") : QStringLiteral("NFP"));
    // A value of zero, none, or one that is no number does not narrow the search.
    bool numero = false;
    const double valor = d.valor.toDouble(&numero);
    const bool porValor = numero && valor != 0;
    auto q = NovaConsulta(QStringLiteral("SELECT N.ID_NOTA_FISCAL_PRODUTOR FROM NOVRA_PEC.NOTA_FISCAL_PRODUTOR N\n"
                                         " WHERE TRUNC(N.DATA_EMISSAO) = :DATA_EMISSAO AND N.ESPECIE = :ESPECIE\n"
                                         "   AND N.NUMERO_NOTA_FISCAL_PRODUTOR = :NUMERO_DOC AND N.SERIE = :SERIE AND N.CHAVE_ACESSO IS NULL")
                          + (porValor ? QStringLiteral(" AND N.VALOR_TOTAL = :VALOR_TOTAL") : QString())
                          + QStringLiteral("\n ORDER BY N.ID_NOTA_FISCAL_PRODUTOR"));
    const QDate emissao = DataDeTexto(d.dataEmissao);
    // An unreadable date becomes a Null, and since no SQL equality holds for a Null the search
    // then finds nothing; the document is kept as informed, with an empty DATA_EMISSAO.
    const QVariant dia = emissao.isValid() ? QVariant(QDateTime(emissao, QTime(0, 0))) : QVariant();
    liga(q.get(), "DATA_EMISSAO", dia);
    liga(q.get(), "ESPECIE", d.especie);
    liga(q.get(), "NUMERO_DOC", d.numero);
    liga(q.get(), "SERIE", d.serie);
    // The mark :VALOR_TOTAL is in the statement only under this same test; a bind without it would
    // name a parameter that is not there.
    if (porValor)
        liga(q.get(), "VALOR_TOTAL", valor);
    q->Open();
    if (!q->IsEmpty()) {
        // With several matches the highest ID_NOTA_FISCAL_PRODUTOR decides, because the query
        // sorts by it upwards.
        q->Last();
        linha.insert(QStringLiteral("TIPO"), QStringLiteral("R"));
        linha.insert(QStringLiteral("ID_NOTA_FISCAL_PRODUTOR"), q->Fields(0)->Value());
        // Ending here keeps SERIE, NUMERO_DOCUMENTO and DATA_EMISSAO out of a linked row; they are
        // for the document without a note on file.
        return;
    }
    linha.insert(QStringLiteral("TIPO"), QStringLiteral("I"));
    linha.insert(QStringLiteral("SERIE"), d.serie);
    linha.insert(QStringLiteral("NUMERO_DOCUMENTO"), d.numero);
    linha.insert(QStringLiteral("DATA_EMISSAO"), dia);
}

}  // namespace

// Looks for the category and description first and inserts when nothing is found. Both statements
// pass the description through UPPER, so "Frete" is stored and found as "FRETE".
bool GravaParametroCte(const ParametroCte &p)
{
    auto existe = NovaConsulta(QStringLiteral(
        "SELECT T.ID_PARAMETRO_IMPORT_XML_CTE, T.SEQUENCIAL_CATEGORIA_ENTRADA, T.MATERIAL_DESCRICAO_DE, T.CODIGO_MATERIAL, T.UNIDADE_MEDIDA,\n"
        "       T.CST_ICMS, T.ALIQUOTA_ICMS, T.CST_IPI, T.ALIQUOTA_IPI, T.CST_PIS_COFINS, T.ALIQUOTA_PIS, T.ALIQUOTA_COFINS,\n"
        "       REPLACE(M.NOME, 'Ç', 'C') DESCRICAO_MATERIAL, M.APLICACAO_DIRETA, M.ID_CLASSIFICACAO_FISCAL\n"
        "  FROM NOVRA_MAT.PARAMETRO_IMPORT_XML_CTE T\n"
        "  JOIN NOVRA_MAT.V_MATERIAL M ON M.CODIGO_MATERIAL = T.CODIGO_MATERIAL\n"
        " WHERE T.SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA\n"
        "   AND T.MATERIAL_DESCRICAO_DE = UPPER(:MATERIAL_DESCRICAO_DE)"));
    liga(existe.get(), "SEQUENCIAL_CATEGORIA_ENTRADA", p.categoria);
    liga(existe.get(), "MATERIAL_DESCRICAO_DE", p.descricao);
    existe->Open();
    if (!existe->IsEmpty())
        return false;
    auto q = NovaConsulta(QStringLiteral(
        "INSERT INTO NOVRA_MAT.PARAMETRO_IMPORT_XML_CTE (ID_PARAMETRO_IMPORT_XML_CTE, SEQUENCIAL_CATEGORIA_ENTRADA, MATERIAL_DESCRICAO_DE,\n"
        "       CODIGO_MATERIAL, UNIDADE_MEDIDA, CST_ICMS, ALIQUOTA_ICMS, CST_IPI, ALIQUOTA_IPI, CST_PIS_COFINS, ALIQUOTA_PIS, ALIQUOTA_COFINS)\n"
        "VALUES (:ID_PARAMETRO_IMPORT_XML_CTE, :SEQUENCIAL_CATEGORIA_ENTRADA, UPPER(:MATERIAL_DESCRICAO_DE),\n"
        "       :CODIGO_MATERIAL, :UNIDADE_MEDIDA, :CST_ICMS, :ALIQUOTA_ICMS, :CST_IPI, :ALIQUOTA_IPI, :CST_PIS_COFINS, :ALIQUOTA_PIS, :ALIQUOTA_COFINS)"));
    liga(q.get(), "ID_PARAMETRO_IMPORT_XML_CTE", ProximoSequencial(QStringLiteral("NOVRA_MAT.SQ_PARAMETRO_IMPORT_XML_CTE")));
    liga(q.get(), "SEQUENCIAL_CATEGORIA_ENTRADA", p.categoria);
    liga(q.get(), "MATERIAL_DESCRICAO_DE", p.descricao);
    liga(q.get(), "CODIGO_MATERIAL", p.codigoMaterial);
    liga(q.get(), "UNIDADE_MEDIDA", p.unidadeMedida);
    liga(q.get(), "CST_ICMS", p.cstIcms);
    liga(q.get(), "ALIQUOTA_ICMS", p.aliquotaIcms);
    liga(q.get(), "CST_IPI", p.cstIpi);
    liga(q.get(), "ALIQUOTA_IPI", p.aliquotaIpi);
    liga(q.get(), "CST_PIS_COFINS", p.cstPisCofins);
    liga(q.get(), "ALIQUOTA_PIS", p.aliquotaPis);
    liga(q.get(), "ALIQUOTA_COFINS", p.aliquotaCofins);
    q->ExecSQL();
    return true;
}

// Walks the dataset from its first row and leaves it at the end; a null pointer is taken as an
// empty list.
std::vector<DocumentoReferenciado> DocumentosReferenciados(TDataSet *documentos)
{
    std::vector<DocumentoReferenciado> lista;
    if (!documentos || !documentos->Active())
        return lista;
    for (documentos->First(); !documentos->Eof(); documentos->Next()) {
        DocumentoReferenciado d;
        d.chaveAcesso = texto(documentos, "chaveacesso");
        d.modelo = texto(documentos, "Mod");
        d.especie = texto(documentos, "especie");
        d.serie = texto(documentos, "serie");
        d.dataEmissao = texto(documentos, "DataEmissao");
        d.valor = texto(documentos, "Valor");
        d.numero = documentos->FieldByName(QStringLiteral("Nota"))->Value();
        lista.push_back(d);
    }
    return lista;
}

bool RelacionaDocumentos(TDataSet *categoria)
{
    // Each test guards the next one: a null, closed or empty category, or one without the column,
    // ends as a null field, which the return reads as no.
    TField *relacionar = categoria && categoria->Active() && !categoria->IsEmpty() ? categoria->FindField(QStringLiteral("RELACIONAR_DOCUMENTOS")) : nullptr;
    return relacionar && relacionar->AsInteger() == 1;
}

void GravaDocumentosReferenciados(double sequencialNota, double codigoEmpresa, const std::vector<DocumentoReferenciado> &documentos)
{
    for (const DocumentoReferenciado &d : documentos) {
        QMap<QString, QVariant> linha;
        linha.insert(QStringLiteral("ID_NOTA_ENTRADA_DOCUMENTOS"), ProximoSequencial(QStringLiteral("novra_mat.sq_nota_entrada_documentos")));
        linha.insert(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), sequencialNota);
        const QString &m = d.modelo;
        // The access key decides before the model does: a document with a key and model "01" goes
        // to ligaNfe. Without a key, "1" and "4" count with or without their leading zero.
        if (!d.chaveAcesso.isEmpty())
            ligaNfe(linha, d.chaveAcesso, codigoEmpresa);
        else if (m == QLatin1String("1") || m == QLatin1String("01"))
            ligaNotaProdutor(linha, d, true);
        else if (m == QLatin1String("4") || m == QLatin1String("04"))
            ligaNotaProdutor(linha, d, false);
        // Reached for other models too: a keyless "55" gives a row with its own key and the
        // invoice's number alone.
        insereDocumento(linha);
    }
}

}  // namespace importacao_xml
