// The import's save: the new invoice's cattle orders and occurrence reports, the cost objects of
// its items, its purchase orders, its payables and advances, and the received XML.
#include "incoming/ImportacaoXmlGravacao.h"

#include "incoming/CamposNota.h"
#include "incoming/ImportacaoXmlComum.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

#include "db/DatabaseError.h"
#include "module/U_NOVRA.h"

#include <QDate>
#include <QSet>

#include <algorithm>
#include <vector>

using nota_entrada::campo;
using namespace importacao_xml_grava;

namespace {

// Gives the text to append to a wrapped error. The pointer form of the cast yields null instead of
// throwing when the error is of another type, so the database layer's own Message() is used where
// there is one, and what(), read as UTF-8, for any other standard exception.
QString mensagemDe(const std::exception &e)
{
    if (const auto *x = dynamic_cast<const Exception *>(&e))
        return x->Message();
    return QString::fromStdString(e.what());
}

}  // namespace

// Tells whether an occurrence report tied to this note belongs to an order whose charge type is
// 'CT'. The join starts from SEQUENCIAL_NOTA_ENTRADA on the report, so the answer means something
// only once the reports have been linked to the note. The query selects a constant 1, and a null
// result is read as no such order.
bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::boletimPedidoCartao(double sequencial)
{
    return !Valor(QStringLiteral("SELECT 1 FROM NOVRA_VEN.BOLETIM_OCORRENCIA_DEV B\n"
                                   "  JOIN NOVRA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO\n"
                                   "  JOIN NOVRA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA\n"
                                   " WHERE B.SEQUENCIAL_NOTA_ENTRADA = :S AND E.TIPO = 'CT'"),
                    {{QStringLiteral("S"), sequencial}})
                .isNull();
}

// Stage 4.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::vinculaOrdensGadoEBoletins(double sequencial)
{
    // Both conditions are needed: the option must be on and the list must hold rows. Each row
    // becomes one link record with its own key from the sequence.
    if (ordem_compra_animais == 1 && !RxMemoryOcAnimais->IsEmpty()) {
        try {
            for (RxMemoryOcAnimais->First(); !RxMemoryOcAnimais->Eof(); RxMemoryOcAnimais->Next())
                InsereLinha(QStringLiteral("NOVRA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO"),
                            {{QStringLiteral("ID_NOTA_ENTRADA_ORD_COMP_GADO"), ProximoSequencial(QStringLiteral("NOVRA_MAT.SQ_NOTA_ENTRADA_ORD_COMP_GADO"))},
                             {QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), sequencial},
                             {QStringLiteral("ID_ORDEM_COMPRA_GADO"), campo(RxMemoryOcAnimais, "ID_ORDEM_COMPRA_GADO")->Value()}});
        } catch (const std::exception &e) {
            // The new exception carries the cause only as text after the fixed message; its
            // original type does not reach the caller.
            throw Exception(QStringLiteral(" - Operação não realizada! Problemas ao adicionar o Ordem de Compra de Animais!") + mensagemDe(e));
        }
    }
    if (solicita_boletim_ocorrencia == 1 && !RxMemoryBO->IsEmpty()) {
        try {
            // Read once before the loop, as it holds for the whole note: the reports also get
            // NOTA_ENTRADA = 1 only when the category's IMPRIME_NOTA_DEVOLUCAO is 0. Otherwise
            // that column is left as it was.
            const bool marcaNota = campo(q_CategoriaEntrada, "IMPRIME_NOTA_DEVOLUCAO")->AsInteger() == 0;
            // Reports with OPERACAO 'R' are passed over. The NVL is what lets a report with no
            // OPERACAO through, since in SQL a comparison of NULL with 'R' is never true and the
            // row would be skipped.
            for (RxMemoryBO->First(); !RxMemoryBO->Eof(); RxMemoryBO->Next())
                Executa(QStringLiteral("UPDATE NOVRA_VEN.BOLETIM_OCORRENCIA_DEV SET SEQUENCIAL_NOTA_ENTRADA = :S")
                            + (marcaNota ? QStringLiteral(", NOTA_ENTRADA = 1") : QString())
                            + QStringLiteral(" WHERE ID_BOLETIM_OCORRENCIA_DEV = :B AND NVL(OPERACAO, '-') <> 'R'"),
                        {{QStringLiteral("S"), sequencial}, {QStringLiteral("B"), campo(RxMemoryBO, "ID_BOLETIM_OCORRENCIA_DEV")->Value()}});
            // isVisibleTo(this) asks whether the group would show if the form were shown, so the
            // answer does not depend on the form itself being on screen at this moment.
            if (GRB_RegraFinanceira->isVisibleTo(this)) {
                // Enabled first, so that a lock left by an earlier note is lifted when this one
                // has no 'CT' order.
                cxDB_RegraFinanceira->setEnabled(true);
                // Must stay after the loop above: the query finds the reports through the note key
                // that the loop has just written.
                if (boletimPedidoCartao(sequencial)) {
                    Executa(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET REGRA_FINANCEIRA_DEVOLUCAO = 'R' WHERE SEQUENCIAL_NOTA_ENTRADA = :S"),
                            {{QStringLiteral("S"), sequencial}});
                    cxDB_RegraFinanceira->SetItemIndex(0);
                    cxDB_RegraFinanceira->setEnabled(false);
                }
            }
        } catch (const std::exception &e) {
            throw Exception(QStringLiteral(" - Operação não realizada! Problemas ao adicionar o B.O.!") + mensagemDe(e));
        }
    }
}

// Stage 9: one cost-object row per distribution row; warehouse 0 is the one grouped last.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::gravaObjetosCusto(double sequencial)
{
    GravaObjetosCusto(RxMDistribuicaoCusto, sequencial, ultimoAlmoxarifado);
}

// Stage 9: the memo's purchase orders delivered by the note.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::gravaOrdensCompra(double sequencial)
{
    GravaOrdensCompraEntregues(Memo_OrdemCompra->toPlainText(), sequencial, m_entradaDigitada.date());
}

// Counts the rows that need a new title key, which is the number gravaTitulos takes from its key
// list. Three rows with one advance among them give 2; a closed dataset gives 0.
int importacao_xml_grava::TitulosNovos(TDataSet *t)
{
    int novos = 0;
    if (!t->Active())
        return novos;
    // The grid stays quiet while its rows are counted.
    const importacao_xml::TSemControles quieta(t);
    for (t->First(); !t->Eof(); t->Next())
        novos += campo(t, "Adiantamento")->AsInteger() == 1 ? 0 : 1;
    return novos;
}

// Stage 10: the payables in due-date order, numbered from 1 over all rows; an advance keeps its
// own title and takes a number too; the new titles take the keys given, in that order.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::gravaTitulos(double sequencial, const std::vector<double> &chaves, const QVariant &localCobranca,
                                                           const QVariant &especie)
{
    TDataSet *t = RxMTitulos;
    if (!t->Active() || t->IsEmpty())
        return;
    // A plain copy of one grid row. Sorting and saving work on these copies, so the grid's own
    // order is not touched.
    struct Linha {
        double fornecedor, valor, titulo;
        QDateTime vencimento;
        bool aprovado, adiantamento;
    };
    std::vector<Linha> linhas;
    {
        const importacao_xml::TSemControles quieta(t);  // the grid stays quiet while its rows are read
        for (t->First(); !t->Eof(); t->Next())
            linhas.push_back({campo(t, "Fornecedor")->AsFloat(), campo(t, "Valor")->AsFloat(), campo(t, "SequencialTitulo")->AsFloat(),
                              campo(t, "DataVencimento")->AsDateTime(), campo(t, "Aprovado")->AsInteger() == 1, campo(t, "Adiantamento")->AsInteger() == 1});
    }
    // The sort is stable, so titles due on the same day keep their grid order. Rows due on the
    // 20th, 10th and 10th are numbered 3, 1 and 2.
    std::stable_sort(linhas.begin(), linhas.end(), [](const Linha &a, const Linha &b) { return a.vencimento < b.vencimento; });

    // With no collection place given, the note's own company is used.
    const QVariant local = localCobranca.isNull() ? QVariant(CodigoEmpresa) : localCobranca;
    const QDateTime emissao(m_entradaDigitada.date(), QTime(0, 0));
    // The two counters part ways at advances: numero moves on every row, chave only on new titles.
    // For note 123 with an advance due first and two new titles after it, the new ones are 123-2
    // and 123-3 and take keys 0 and 1 of the list.
    int numero = 0;
    size_t chave = 0;
    QSet<double> ativos;  // the suppliers found active already: the titles of one ask once
    // A supplier already known to be active is put in at the start, so its titles cost no query at
    // all.
    if (!m_fornecedorAtivo.isNull())
        ativos.insert(m_fornecedorAtivo.toDouble());
    for (const Linha &l : linhas) {
        ++numero;
        if (!ativos.contains(l.fornecedor)) {
            const QVariant entidade = BuscaValor(QStringLiteral("NOVRA_MAT.FORNECEDOR"), QStringLiteral("ID_ENTIDADE"), QStringLiteral("CODIGO_FORNECEDOR"),
                                                 QString(), l.fornecedor);
            // Only a result of 0 stops the save. The supplier joins the set after passing, so the
            // set never holds one that was refused.
            if (EntidadeAtiva(entidade.toDouble()) == 0)
                throw Exception(QStringLiteral(" - Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
            ativos.insert(l.fornecedor);
        }
        double titulo = l.titulo;
        // An advance already exists as a title, so it is only tied to the note; its value, dates
        // and number are left alone.
        if (l.adiantamento) {
            Executa(QStringLiteral("UPDATE NOVRA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = :S WHERE SEQUENCIAL_TITULO_PAGAR = :T"),
                    {{QStringLiteral("S"), sequencial}, {QStringLiteral("T"), titulo}});
            // The sum is read again after each advance is linked, leaving out rows that belong to
            // a tax entry. NVL turns the sum of no rows into 0, which the next test relies on.
            const double pago = Valor(QStringLiteral("SELECT NVL(SUM(VALOR_PAGO), 0) FROM NOVRA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :S "
                                                       "AND SEQUENCIAL_TRIBUTACAO_ENTRADA IS NULL"),
                                        {{QStringLiteral("S"), sequencial}})
                                    .toDouble();
            if (pago == 0 && nValotTotalNF == 0)
                throw Exception(QStringLiteral("Atenção! Não é possível adicionar título, pois o valor total da nota é igual a zero!"));
            // Equality passes: with a note total of 1000, a sum of 1000 is accepted and 1000.01 is
            // refused. The exception leaves the loop with earlier rows already written, so undoing
            // them rests with the caller's transaction.
            if (pago > nValotTotalNF)
                throw Exception(QStringLiteral("Atenção! Não é possível adicionar título, pois a somatória dos títulos é superior ao valor total da nota!"));
        } else {
            // The caller must supply at least as many keys as there are new rows. at() checks the
            // bound and throws std::out_of_range when the list is too short.
            titulo = chaves.at(chave++);
            QVariantMap c{{QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), titulo},
                          {QStringLiteral("CODIGO_FORNECEDOR"), l.fornecedor},
                          {QStringLiteral("DATA_EMISSAO"), emissao},
                          {QStringLiteral("DATA_VENCIMENTO_ORIGINAL"), l.vencimento},
                          {QStringLiteral("DATA_VENCIMENTO"), l.vencimento},
                          {QStringLiteral("VALOR"), l.valor},
                          {QStringLiteral("NUMERO_TITULO"), NumeroNota + QLatin1Char('-') + QString::number(numero)},
                          {QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"), especie},
                          {QStringLiteral("ORIGEM"), QStringLiteral("M")},
                          {QStringLiteral("CODIGO_EMPRESA"), CodigoEmpresa},
                          {QStringLiteral("CODIGO_INDICE"), 1},
                          {QStringLiteral("NUMERO_TITULO_BANCO"), QStringLiteral(".")},
                          {QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), sequencial},
                          {QStringLiteral("CODIGO_EMPRESA_LOCAL"), local}};
            for (const char *zero : {"MULTA", "MORA_DIARIA", "DESCONTO", "VALOR_PAGO", "ABATIMENTO", "DESPESAS", "DESCONTO_DIARIO", "JUROS_MULTA", "JUROS_MORA"})
                c.insert(QString::fromLatin1(zero), 0);
            InsereLinha(QStringLiteral("NOVRA_FIN.TITULO_PAGAR"), c);
        }
        // Runs for advances and new titles alike, and after the insert, because the approval
        // updates the title by its key and needs the row to be there.
        GeraCustoEAprovaTitulo(sequencial, titulo, l.aprovado);
    }
}

// The received document's text whole, inside the save's unit of work.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::gravaXMLNotaEntrada(double sequencial) { GravaArquivoXml(sequencial, XMLDocument1->SourceXML()); }

namespace importacao_xml_grava {

void GravaObjetosCusto(TDataSet *d, double sequencial, double ultimoAlmoxarifado)
{
    if (!d->Active())
        return;
    // The filter is dropped so that rows it hides are saved too; it stays off afterwards.
    d->SetFiltered(false);
    for (d->First(); !d->Eof(); d->Next()) {
        const double almoxarifado = campo(d, "CodigoAlmoxarifado")->AsFloat();
        // A blank cost object is stored as NULL, not as 0.
        const QString objeto = campo(d, "CodigoObjetoCusto")->AsString().trimmed();
        InsereLinha(QStringLiteral("NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA"),
                    {{QStringLiteral("ID_OBJETO_CUSTO_ITEM_ENTRADA"), ProximoSequencial(QStringLiteral("NOVRA_MAT.SQ_OBJETO_CUSTO_ITEM_ENTRADA"))},
                     {QStringLiteral("CODIGO_MATERIAL"), importacao_xml::ValorDoXml(campo(d, "ProdutoPara")->AsString())},
                     {QStringLiteral("CODIGO_ALMOXARIFADO"), almoxarifado == 0 ? ultimoAlmoxarifado : almoxarifado},
                     {QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), sequencial},
                     {QStringLiteral("CODIGO_OBJETO_CUSTO"), objeto.isEmpty() ? QVariant() : QVariant(objeto.toDouble())},
                     {QStringLiteral("CODIGO_EMPENHO"), campo(d, "CodigoContaContabil")->Value()},
                     {QStringLiteral("VALOR"), campo(d, "Valor")->AsFloat()}});
    }
}

// Expects one order per memo line, written as year/number. The loop walks the order table and not
// the memo, so an order listed twice is recorded once and a line that matches no order is passed
// over without an error.
void GravaOrdensCompraEntregues(const QString &memo, double sequencial, const QDate &entrada)
{
    if (memo.trimmed().isEmpty())
        return;
    QStringList listadas;
    // Trimming also removes a carriage return left at the end of a line, which would otherwise
    // spoil the exact text match below.
    for (const QString &l : memo.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        listadas << l.trimmed();
    const QVariant inicio = ValorConfiguracao(QStringLiteral("INICIO_BAIXA_OC_FECHAMENTO"));
    // The orders are updated here only for entries before the configured start date, or when no
    // valid date is set. With a start on the 10th, an entry on the 9th updates and one on the 10th
    // does not.
    const bool atualiza = inicio.isNull() || !inicio.toDateTime().isValid() || inicio.toDateTime().date() > entrada;
    auto q = NovaConsulta(QStringLiteral("SELECT ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA FROM NOVRA_MAT.ORDEM_COMPRA ORDER BY ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA"));
    q->Open();
    for (q->First(); !q->Eof(); q->Next()) {
        // The comparison is by text, so 2024/15 in the memo matches order 15 of 2024 but 2024/015
        // does not.
        const QString chave = q->Fields(0)->AsString() + QLatin1Char('/') + q->Fields(1)->AsString();
        if (!listadas.contains(chave))
            continue;
        InsereLinha(QStringLiteral("NOVRA_MAT.ORDEM_COMPRA_ENTREGUE"), {{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), sequencial},
                                                                      {QStringLiteral("ANO_ORDEM_COMPRA"), q->Fields(0)->Value()},
                                                                      {QStringLiteral("NUMERO_ORDEM_COMPRA"), q->Fields(1)->Value()}});
        // The procedure receives only the note's key, so it is called after the delivery row has
        // been inserted.
        if (atualiza)
            Executa(QStringLiteral("BEGIN novra_mat.pkg_nota_entrada.AtualizaOrdemCompra(:S); END;"), {{QStringLiteral("S"), sequencial}});
    }
}

// Cost is generated for every title passed in; only approved ones go on to the update.
void GeraCustoEAprovaTitulo(double sequencial, double titulo, bool aprovado)
{
    Executa(QStringLiteral("BEGIN NOVRA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(:S, :T); END;"),
            {{QStringLiteral("S"), sequencial}, {QStringLiteral("T"), titulo}});
    if (!aprovado)
        return;
    // The mode is switched off again on every way out, a failed update included.
    Executa(QStringLiteral("BEGIN NOVRA.PKG_RPL.ENABLE_REPLICATION_MODE; END;"));
    // The NVL lets a title with no approval status be approved, while one already at 'A' is not
    // written again.
    try {
        Executa(QStringLiteral("UPDATE NOVRA_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'A' WHERE SEQUENCIAL_TITULO_PAGAR = :T "
                               "AND NVL(SITUACAO_APROVACAO, '-') <> 'A'"),
                {{QStringLiteral("T"), titulo}});
    } catch (...) {
        Executa(QStringLiteral("BEGIN NOVRA.PKG_RPL.DISABLE_REPLICATION_MODE; END;"));
        // Rethrows the update's own error once the mode is off, so the caller still sees the
        // cause.
        throw;
    }
    Executa(QStringLiteral("BEGIN NOVRA.PKG_RPL.DISABLE_REPLICATION_MODE; END;"));
}

// Writes onto the note's existing row, so the note must be saved first; an UPDATE that matches no
// row stores nothing. The XML goes in as a bound parameter, so its quotes need no escaping.
void GravaArquivoXml(double sequencial, const QString &xml)
{
    Executa(QStringLiteral("UPDATE NOVRA_MAT.NOTA_ENTRADA SET ARQUIVO_XML = :X WHERE SEQUENCIAL_NOTA_ENTRADA = :S"),
            {{QStringLiteral("X"), xml}, {QStringLiteral("S"), sequencial}});
}

}  // namespace importacao_xml_grava
