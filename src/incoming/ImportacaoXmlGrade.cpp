// The item grid of the supplier XML import: the firm's own values of each row searched through
// the button columns and F3, completed from the own material, converted and validated field by
// field. The field rules are the dataset's, so they run alike when the user types and when code
// assigns.
#include "db/DatabaseError.h"
#include "incoming/CamposNota.h"
#include "incoming/ImportacaoXmlComum.h"
#include "db/DataSource.h"
#include "framework/U_PesquisaGlobal5.h"
#include "incoming/RegrasImpostoEntrada.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <QLocale>
#include <QPointer>

#include <cmath>

namespace {

using nota_entrada::campo;
using nota_entrada::editaSeNavegando;
using nota_entrada::editando;

QString texto(TDataSet *ds, const char *nome) { return campo(ds, nome)->AsString(); }

QString numero(const QString &t) { return importacao_xml::NumeroDoCodigo(t); }

QString ordemListada(const char *alias) { return importacao_xml::OrdemListada(alias); }

using Material = importacao_xml::MaterialDaGrade;
Material consultaMaterial(const QString &material, const QString &unidade) { return importacao_xml::ConsultaMaterial(material, unidade); }
int aplicacaoDiretaMaterial(const QString &material) { return importacao_xml::AplicacaoDiretaMaterial(material); }

// One row of a single-row statement exists.
bool existe(const QString &sql, const std::vector<std::pair<QString, QVariant>> &params)
{
    return !importacao_xml::Leitura(sql, params).empty();
}

// A 20/70 ICMS situation is the only one that takes a reduction.
const QString kReducaoSemICMS = QStringLiteral("Para informar uma % Redução é necessário informar o ICMS. Por Favor, Verifique!");
const QString kReducaoICMSErrado = QStringLiteral("Não é possível informar o % Redução para o ICMS Informado. Por Favor, Verifique!");

}  // namespace

// ---------------------------------------------------------------------------------------------
// The grid.

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::criaGradeItens()
{
    // The view is kept in its member before any column is looked up, because ColunaItens searches
    // through that member. The bands must also be built before the lookups below, which use the
    // index returned without testing it.
    cxGrid1 = new TcxGrid(Panel_Client);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    auto *v = AddBandedView(cxGrid1);
    cxGrid1DBBandedTableView1 = v;
    v->setObjectName(QStringLiteral("cxGrid1DBBandedTableView1"));
    using F = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
    // The last entry of a column is its button handler, or null where it has no search. Captions
    // such as "DE", "PARA" and "Alíq." repeat from band to band, so the code finds columns by
    // field name and not by caption.
    const importacao_xml::BandaGrade<F> bandas[] = {
        {"Itens",
         {{"ProdutoDe", "Código", 60, false, false, nullptr},
          {"ProdutoDescricao", "Descrição", 160, false, false, nullptr},
          {"ProdutoQtde", "Qtde", 60, false, false, nullptr},
          {"UnidadeMedida", "Und", 36, true, false, nullptr},
          {"ProdutoUnitario", "Unitário", 70, false, false, nullptr},
          {"ProdutoValor", "Valor Bruto", 75, false, false, nullptr},
          {"ProdutoValorLiquido", "Valor Líquido", 80, false, false, nullptr}}},
        {"Material",
         {{"ProdutoPara", "Código", 60, true, true, &F::cxGrid1DBBandedTableView1Column2PropertiesButtonClick},
          {"DescricaoProdutoPara", "Descrição", 140, false, false, nullptr},
          {"NotaRemessa", "Nota Remessa", 70, true, false, &F::cxGrid1DBBandedTableView1NotaRemessaPropertiesButtonClick},
          {"UnidadeMaterial", "Und", 44, true, false, &F::cxGrid1DBBandedTableView1UnidadeMaterialPropertiesButtonClick},
          {"QtdeCxPc", "Qtde Cx/Pç", 60, true, false, nullptr},
          {"QuantidadeCompra", "Qtde Compra", 70, false, false, nullptr},
          {"FatorConversao", "Fator", 50, true, false, nullptr},
          {"UnidadeEstoque", "Und Estoque", 50, false, false, nullptr},
          {"QuantidadeConvertida", "Qtde Estoque", 70, false, false, nullptr},
          {"AplicacaoDireta", "Ap.D", 36, false, false, nullptr},
          {"CodigoAlmoxarifado", "Almox", 50, true, false, &F::cxGrid1DBBandedTableView1CodigoAlmoxarifadoPropertiesButtonClick},
          {"AgruparMaterial", "Agrupar Qtde*", 60, true, false, nullptr}}},
        {"CFOP", {{"CfopDe", "DE", 45, false, false, nullptr}, {"CfopPara", "PARA", 55, true, true, &F::cxGrid1DBBandedTableView1Column8PropertiesButtonClick}}},
        {"ICMS",
         {{"IcmsDe", "DE", 40, false, false, nullptr},
          {"IcmsPara", "PARA", 55, true, true, &F::cxGrid1DBBandedTableView1Column10PropertiesButtonClick},
          {"AliquotaIcms", "Alíq.", 45, true, false, nullptr},
          {"ReducaoIcms", "% Redução", 60, true, false, nullptr}}},
        {"ICMS ST",
         {{"FORMATO_ICMS_ST_RETIDO", "Formato", 60, true, false, nullptr},
          {"BASE_CALCULO_ICMS_ST_RETIDO", "Base Cálculo", 70, true, false, nullptr},
          {"ALIQUOTA_ICMS_ST_RETIDO", "Alíq.", 45, true, false, nullptr},
          {"ALIQUOTA_RED_ICMS_ST_RETIDO", "Alíq Red.", 55, true, false, nullptr},
          {"VALOR_ICMS_ST_RETIDO", "Valor", 60, true, false, nullptr}}},
        {"IPI",
         {{"IpiDe", "DE", 40, false, false, nullptr},
          {"IpiPara", "PARA", 50, true, true, &F::cxGrid1DBBandedTableView1Column12PropertiesButtonClick},
          {"AliquotaIPI", "Alíq.", 45, true, false, nullptr}}},
        {"PIS/COFINS",
         {{"CofinsDe", "DE", 40, false, false, nullptr},
          {"CofinsPara", "PARA", 50, true, true, &F::cxGrid1DBBandedTableView1Column14PropertiesButtonClick},
          {"AliquotaPis", "Alíq.PIS", 55, true, false, nullptr},
          {"AliquotaCofins", "Alíq.COF", 55, true, false, nullptr}}},
    };
    importacao_xml::MontaBandasGrade(this, v, bandas);
    // The check box stores "S" or "N" in the field, not a boolean. The reference points into
    // v->Columns, so no column may be added while it is in use.
    TcxGridDBColumn &agrupar = v->Columns[size_t(ColunaItens(QStringLiteral("AgruparMaterial")))];
    agrupar.CheckBox = true;
    agrupar.ValueChecked = QStringLiteral("S");
    agrupar.ValueUnchecked = QStringLiteral("N");
    TcxGridDBColumn &liquido = v->Columns[size_t(ColunaItens(QStringLiteral("ProdutoValorLiquido")))];
    liquido.FooterKind = TcxSummaryKind::skSum;
    liquido.FooterFormat = QStringLiteral(",###,###,###,##0.00");
    // This validation belongs to the cell's editor and is separate from the field's own OnValidate
    // set in ligaRegrasItens. It runs when the user commits the cell, not when code assigns the
    // field.
    v->Columns[size_t(ColunaItens(QStringLiteral("ProdutoPara")))].OnValidate = [this](QVariant &valor, QString &erro) {
        return cxGrid1DBBandedTableView1ProdutoParaPropertiesValidate(valor, erro);
    };
    v->Columns[size_t(ColunaItens(QStringLiteral("ReducaoIcms")))].OnValidate = [this](QVariant &valor, QString &erro) {
        return cxGrid1DBBandedTableView1ReducaoIcmsPropertiesValidate(valor, erro);
    };
    v->OnEditKeyDown = [this](TcxGridDBTableView *sender, int coluna, int &tecla, Qt::KeyboardModifiers shift) {
        cxGrid1DBBandedTableView1EditKeyDown(sender, coluna, tecla, shift);
    };
    v->SetDataSource(DS_RxMemoryData);
    v->BandsChanged();
}

// The index can be negative for a field without a column: mensagemReducao tests for that, whereas
// criaGradeItens relies on the names being in its own table.
int TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ColunaItens(const QString &fieldName) const
{
    return cxGrid1DBBandedTableView1->ColumnIndex(fieldName);
}

// OnValidate handlers refuse a value by throwing; OnChange handlers act on the value accepted.
// Several of them write other fields of the same row, whose own handlers then run in turn, so a
// new assignment here can set off further rules. RxMemoryData must already have its fields when
// this is called.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ligaRegrasItens()
{
    TDataSet *d = RxMemoryData;
    importacao_xml::LigaAliquotasDaGrade(d);
    // Moving to another row refreshes the cost distribution, which is shown for the current row.
    d->AfterScroll = [this](TDataSet *) { visaoDistribuicao(); };

    // Sets the direct application and the distribution view for the new code. Whether the material
    // exists is settled afterwards, in the OnChange handler. A blank code passes, so that the cell
    // can be emptied.
    campo(d, "ProdutoPara")->OnValidate = [this](TField *f) {
        if (f->AsString().trimmed().isEmpty())
            return;
        editaSeNavegando(RxMemoryData);
        campo(RxMemoryData, "AplicacaoDireta")->SetAsInteger(aplicacaoDiretaMaterial(f->AsString()));
        visaoDistribuicao();
    };
    campo(d, "ProdutoPara")->OnChange = [this](TField *) { rxmDataProdutoChange(); };

    // The unit must be registered as a conversion of the row's own material, so ProdutoPara has to
    // be filled before UnidadeMaterial is assigned. completaLinha is subject to the same rule when
    // it writes the material's unit.
    campo(d, "UnidadeMaterial")->OnValidate = [this](TField *f) {
        if (f->AsString().isEmpty())
            return;
        if (!existe(QStringLiteral("SELECT 1 FROM NOVRA_MAT.CONVERSAO_UNIDADE WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL AND UNIDADE_MEDIDA_CONVERSAO = :UNIDADE"),
                    {{QStringLiteral("CODIGO_MATERIAL"), numero(texto(RxMemoryData, "ProdutoPara")).toDouble()}, {QStringLiteral("UNIDADE"), f->AsString()}}))
            throw Exception(QStringLiteral("Unidade de Medida não cadastrada para este material!"));
    };

    // A new factor recalculates the row's quantities, whether it was typed or assigned by code.
    campo(d, "FatorConversao")->OnChange = [this](TField *) { importacao_xml::RecalculaQuantidadesPeloFator(RxMemoryData); };

    campo(d, "CfopPara")->OnValidate = [this](TField *f) {
        // The supplier of the document by its CNPJ.
        const importacao_xml::Linhas fornecedor = importacao_xml::Leitura(
            QStringLiteral("SELECT CODIGO_FORNECEDOR, UF FROM NOVRA_MAT.FORNECEDOR WHERE CGC = :CGC ORDER BY CODIGO_FORNECEDOR"), {{QStringLiteral("CGC"), CNPJEmitente}});
        // Without a supplier for this CNPJ the code is 0 and the state is empty, and the check
        // goes on with those values.
        const double codigo = fornecedor.empty() ? 0 : fornecedor[0][0].toDouble();
        const QString uf = fornecedor.empty() ? QString() : fornecedor[0][1].toString();
        if (!Confere)
            return;
        // Must come before ExisteRegraNFE is read: for an NF-e it sets that flag and
        // SQLRegraCFOPNFE from the CFOP "DE" of the current row.
        VerificaRegraCFOP();
        const QString cfop = f->AsString();
        if (cfop.isEmpty())
            return;
        bool aceito;
        // Where a rule exists for the document's CFOP, its own statement decides. Otherwise the
        // code must be an entry operation, and the supplier's state may narrow it further.
        if (ExisteRegraNFE) {
            aceito = importacao_xml::RegraCfopAceita(SQLRegraCFOPNFE, cfop);
        } else {
            QString sql = QStringLiteral("SELECT 1 FROM NOVRA_MAT.NATUREZA_OPERACAO N WHERE N.OPERACAO = 'E' AND N.CODIGO_NATUREZA_OPERACAO = :CFOP");
            std::vector<std::pair<QString, QVariant>> params{{QStringLiteral("CFOP"), numero(cfop).toDouble()}};
            // For a supplier of RO the kind of operation is not tested. For others it must fit the
            // states: supplier in SP and company in RO gives "FE", both in SP gives "DE". When no
            // supplier has the code, the comparison with NULL is not true in SQL and the CASE
            // falls to "FE".
            if (uf != QLatin1String("RO")) {
                sql += QStringLiteral(
                    " AND N.TIPO_NATUREZA = CASE WHEN (SELECT F.UF FROM NOVRA_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = :FORNECEDOR)"
                    " = (SELECT E.UF FROM NOVRA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :EMPRESA) THEN 'DE' ELSE 'FE' END");
                params.push_back({QStringLiteral("FORNECEDOR"), codigo});
                params.push_back({QStringLiteral("EMPRESA"), CodigoEmpresa});
            }
            aceito = existe(sql, params);
        }
        if (!aceito) {
            // Called for its exception, which tells the clerk which operation the code does not
            // fit. The general message below goes out only when this check finds nothing to object
            // to.
            validaCFOPPara();
            throw Exception(QStringLiteral("CFOP Inválido, ou não cadastrado!"));
        }
    };

    // Situation kinds are numbers: 2 for ICMS, 3 for IPI and 4 for PIS/COFINS. The same numbers
    // are used by colunasTaxa, acaoImposto and RetornaPesquisa, so they must stay in step.
    campo(d, "IcmsPara")->OnValidate = [this](TField *f) {
        if (Confere && !f->AsString().isEmpty() && !importacao_xml::SituacaoExiste(2, f->AsString()))
            throw Exception(QStringLiteral("ICMS inválido."));
    };
    // Shared by the IPI's OnValidate and OnChange handlers, which each capture a copy of it.
    auto ipiValido = [](const QString &codigo) { return importacao_xml::SituacaoExiste(3, codigo); };
    campo(d, "IpiPara")->OnValidate = [this, ipiValido](TField *f) {
        if (Confere && !f->AsString().isEmpty() && !ipiValido(f->AsString()))
            throw Exception(QStringLiteral("IPI inválido."));
    };
    // Besides checking the code this fills the PIS and COFINS rates and, where missing, their
    // bases. With Confere off neither happens, and the rates stay as they are.
    campo(d, "CofinsPara")->OnValidate = [this](TField *f) {
        if (!Confere || f->AsString().isEmpty())
            return;
        const importacao_xml::Linhas linhas = importacao_xml::Leitura(
            QStringLiteral("SELECT CODIGO_TIPO_TRIBUTACAO, ALIQUOTA_PIS_NAO_CUMULATIVO, ALIQUOTA_PIS_CUMULATIVO, ALIQUOTA_COFINS_NAO_CUMULATIVO, "
                           "ALIQUOTA_COFINS_CUMULATIVO\n"
                           "  FROM NOVRA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE CODIGO_SITUACAO_PIS_COFINS = :CODIGO AND OPERACAO = 'E'"),
            {{QStringLiteral("CODIGO"), f->AsString()}});
        if (linhas.empty())
            throw Exception(QStringLiteral("PIS/Cofins inválido."));
        const std::vector<QVariant> &q = linhas.front();
        // The indexes into q follow the order of the SELECT above: 0 is the tax type, 1 and 2 the
        // PIS rates, 3 and 4 the COFINS rates. A column added in the middle would shift them.
        const bool tipo1 = q[0].toInt() == 1;
        // The non-cumulative rate, else the cumulative, else 0; a type-1 situation without
        // either keeps the row's rate.
        auto aplica = [&](int naoCumulativo, int cumulativo, const char *aliquota, const char *base) {
            // An invalid variant stands for "keep the row's rate". The tests look at null, not at
            // zero: a non-cumulative 0 wins over a cumulative 3, while null and 3 give 3. With
            // both null, type 2 gives 0 and type 1 leaves the field untouched.
            QVariant taxa;
            if (!q[size_t(naoCumulativo)].isNull())
                taxa = q[size_t(naoCumulativo)].toDouble();
            else if (!q[size_t(cumulativo)].isNull())
                taxa = q[size_t(cumulativo)].toDouble();
            else if (!tipo1)
                taxa = 0.0;
            if (!taxa.isValid())
                return;
            TDataSet *ds = RxMemoryData;
            campo(ds, aliquota)->SetAsFloat(taxa.toDouble());
            // The base is filled from the net value only when it is still zero and there is a rate
            // to apply. With net value 500 and base 0, a rate of 2 sets the base to 500; a base of
            // 400 already there is kept.
            if (campo(ds, base)->AsFloat() == 0 && taxa.toDouble() > 0)
                campo(ds, base)->SetValue(campo(ds, "ProdutoValorLiquido")->Value());
        };
        aplica(1, 2, "AliquotaPis", "BaseCalculoPIS");
        aplica(3, 4, "AliquotaCofins", "BaseCalculoCofins");
    };

    // The rate columns follow the situation last set, for all rows: an NF-e's are locked; a
    // CT-e's open for a situation of tax type 1, otherwise they are zeroed and locked.
    auto colunasTaxa = [this](int situacao, const QString &codigo, std::initializer_list<const char *> taxas, const char *banda,
                              bool liberadas) {
        // The flag "liberadas" opens the columns but does not stop the zeroing: on a document that
        // is not an NF-e, a situation of another tax type still sets the rates to 0 first. For an
        // NF-e the rates are not touched, and "liberadas" alone decides.
        bool editavel = false;
        if (TipoDocumento != QLatin1String("NFe")) {
            editavel = importacao_xml::TipoTributacaoSituacao(situacao, codigo) == QLatin1String("1");
            if (!editavel)
                for (const char *t : taxas)
                    campo(RxMemoryData, t)->SetAsFloat(0);
        }
        for (const char *t : taxas)
            colunaEditavel(t, banda, editavel || liberadas);
    };
    campo(d, "IcmsPara")->OnChange = [colunasTaxa](TField *f) {
        colunasTaxa(2, f->AsString(), {"AliquotaIcms"}, "ICMS", false);
    };
    // Unlike the ICMS and PIS/COFINS handlers, this one leaves the rate column and its value alone
    // while Confere is off.
    campo(d, "IpiPara")->OnChange = [this, ipiValido, colunasTaxa](TField *f) {
        if (!Confere)
            return;
        if (!f->AsString().isEmpty() && !ipiValido(f->AsString()))
            throw Exception(QStringLiteral("IPI inválido."));
        colunasTaxa(3, f->AsString(), {"AliquotaIPI"}, "IPI", false);
    };
    campo(d, "CofinsPara")->OnChange = [this, colunasTaxa](TField *f) {
        // permiteAlterarAliqPISCOFINS is read through the form at each change, so a later switch
        // of the setting takes effect at the next situation assigned. It opens both rate columns
        // even for an NF-e.
        colunasTaxa(4, f->AsString(), {"AliquotaCofins", "AliquotaPis"}, "PIS/COFINS", permiteAlterarAliqPISCOFINS);
    };

    // Turns the typed note number into the sequential of the outgoing note, kept in
    // SequencialNotaSaida. Emptying the number empties the sequential too, so the two fields do
    // not drift apart.
    campo(d, "NotaRemessa")->OnValidate = [this](TField *f) {
        TDataSet *ds = RxMemoryData;
        if (f->IsNull() || f->AsString().isEmpty()) {
            campo(ds, "SequencialNotaSaida")->Clear();
            return;
        }
        // The note must be in situation "I", of a category with REMESSA_ARMAZENAGEM = 1, issued to
        // a customer that is the same entity as the supplier, and contain the row's material.
        // Search 10 of RetornaPesquisa repeats these conditions; changed in one place only, the
        // search would offer notes that this handler refuses, or hide some it accepts.
        auto q = NovaConsulta(QStringLiteral(
            "SELECT NS.SEQUENCIAL_NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA NS\n"
            "  JOIN NOVRA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO\n"
            "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
            "  JOIN NOVRA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = C.ID_ENTIDADE\n"
            " WHERE NS.NOTA_SAIDA = :NOTA_SAIDA AND NS.SITUACAO = 'I' AND CP.REMESSA_ARMAZENAGEM = 1 AND F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR\n"
            "   AND EXISTS (SELECT 1 FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO I JOIN NOVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
            "                WHERE I.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA AND P.CODIGO_MATERIAL = :CODIGO_MATERIAL)\n"
            " ORDER BY NS.SEQUENCIAL_NOTA_SAIDA"));
        q->ParamByName(QStringLiteral("NOTA_SAIDA"))->SetAsFloat(f->AsFloat());
        q->ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetAsFloat(codigo_fornecedor);
        bool ok = false;
        const double material = texto(ds, "ProdutoPara").toDouble(&ok);
        // A material code that is empty or not a number is bound as NULL. Nothing equals NULL in
        // SQL, so the query finds no row and the note is refused.
        q->ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetValue(ok ? QVariant(material) : QVariant());
        q->Open();
        if (q->IsEmpty()) {
            // Cleared before the exception, so that the sequential of the note entered earlier
            // does not survive the refusal.
            campo(ds, "SequencialNotaSaida")->Clear();
            throw Exception(QStringLiteral("Nota Remessa inválido ou não localizada."));
        }
        // The query is ordered by the sequential and its first row is used: of two matching notes
        // with sequentials 31 and 58, the row gets 31.
        campo(ds, "SequencialNotaSaida")->SetValue(q->Fields(0)->Value());
    };
}

// Opens or locks a column for the whole grid, not for one row. A field and band that match no
// column change nothing. The caption is decoded as UTF-8, because a band's name may hold accents.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::colunaEditavel(const char *nomeCampo, const char *banda, bool editavel)
{
    // The field's column in the band named (the ICMS and ICMS ST bands both have an "Alíq.").
    TcxGridDBBandedTableView *v = cxGrid1DBBandedTableView1;
    for (int c = 0; c < int(v->Columns.size()); ++c)
        if (v->Columns[size_t(c)].FieldName == QLatin1String(nomeCampo) && v->Bands[size_t(v->Position(c).BandIndex)].Caption == QString::fromUtf8(banda))
            v->SetColumnEditing(c, editavel);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::visaoDistribuicao()
{
    importacao_xml::MostraDistribuicaoDaLinha(RxMemoryData, RxMDistribuicaoCusto, GBDistribuicao);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CalculaRateioMaterial(double codigoMaterial)
{
    // The calculation is done by whoever sets the OnCalculaRateioMaterial hook; with no hook the
    // call does nothing.
    if (OnCalculaRateioMaterial)
        OnCalculaRateioMaterial(codigoMaterial);
}

// ---------------------------------------------------------------------------------------------
// Searches.

bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ordensDoMemo()
{
    // While the lookup fills the rows the memo does not change: handed over once for them all.
    const QString memo = Memo_OrdemCompra->Text();
    // The remembered answer counts only while a lookup is active and the memo's text is the one
    // handed over. Outside a lookup the orders are handed over again on each call.
    if (importacao_xml::TLeiturasDaBusca::Ativa() && m_memoEntregue && memo == m_memoEntregueTexto)
        return m_memoEntregueComOrdens;
    // Reset before the hand-over: if EntregaOrdensDoMemo throws, the next call repeats the work
    // instead of trusting an answer that was never completed.
    m_memoEntregue = false;
    const bool comOrdens = importacao_xml::EntregaOrdensDoMemo(memo);
    m_memoEntregue = importacao_xml::TLeiturasDaBusca::Ativa();
    m_memoEntregueTexto = memo;
    m_memoEntregueComOrdens = comOrdens;
    return comOrdens;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ExecutaPesquisa(const QString &SQL, QVariant &Resultado, int CampoPadrao)
{
    // The OnPesquisa hook, when set, replaces the search window and receives the same statement
    // and column numbers.
    const QVariant v = OnPesquisa ? OnPesquisa(SQL, 1, CampoPadrao, 3) : F_PesquisaGlobal5->Open(SQL, 1, CampoPadrao, 3, pgWordSearch);
    // A search without a choice comes back as null and leaves as an empty string, which is what
    // the button handlers test for.
    Resultado = v.isNull() ? QVariant(QString()) : v;
}

// Picks the statement for the kind of search, runs it and returns the chosen value as text. The
// result is empty when nothing was chosen or the kind is unknown. Kinds 1 to 4 are the tax
// columns, through acaoImposto; 0, 5, 7 and 10 serve the material, warehouse, unit and remittance
// buttons.
QString TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RetornaPesquisa(int Tipo)
{
    TDataSet *d = RxMemoryData;
    QString sql;
    int padrao = 2;
    switch (Tipo) {
    case 0:
        // With orders in the memo the material search is built by SqlPesquisaGrade. Without them
        // the list is the materials in situation "D", where the description is the third column,
        // hence the default field 3 instead of 2.
        if (ordensDoMemo())
            sql = importacao_xml::SqlPesquisaGrade(0, d, RxMDistribuicaoCusto, CodigoEmpresa);
        else {
            padrao = 3;
            sql = QStringLiteral("SELECT CODIGO_MATERIAL \"Código Material\", CODIGO_PRODUTO_IMPORTACAO \"Código Produto\", NOME \"Descrição\"\n"
                                 "  FROM NOVRA_MAT.V_MATERIAL WHERE SITUACAO = 'D' ORDER BY CODIGO_MATERIAL");
        }
        break;
    case 1: {
        VerificaRegraCFOP();
        if (ExisteRegraNFE) {
            sql = SQLRegraCFOPNFE;
            break;
        }
        // The supplier's state against the company's decides the kind; both are read with bound
        // values and only the kind's constant enters the statement.
        auto q = NovaConsulta(QStringLiteral(
            "SELECT CASE WHEN F.UF = (SELECT E.UF FROM NOVRA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :EMPRESA) THEN 'DE' ELSE 'FE' END\n"
            "  FROM NOVRA_MAT.FORNECEDOR F JOIN NOVRA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = F.ID_ENTIDADE\n"
            " WHERE NOVRA.SO_NUMERO(EN.CNPJ_CPF) = :CNPJ ORDER BY F.CODIGO_FORNECEDOR"));
        q->ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(CodigoEmpresa);
        // Both sides are reduced to digits, the column by NOVRA.SO_NUMERO, so a CNPJ written with
        // dots and slash matches one written without.
        q->ParamByName(QStringLiteral("CNPJ"))->SetAsString(SomenteNumeros(CNPJEmitente));
        q->Open();
        // A supplier that is not found counts as out of state, so the list shows the operations of
        // kind "FE".
        const bool dentro = !q->IsEmpty() && q->Fields(0)->AsString() == QLatin1String("DE");
        sql = QStringLiteral("SELECT CODIGO_NATUREZA_OPERACAO \"Código\", DESCRICAO \"Descrição\" FROM NOVRA_MAT.NATUREZA_OPERACAO\n"
                             " WHERE OPERACAO = 'E' AND TIPO_NATUREZA = '")
              + (dentro ? QStringLiteral("DE") : QStringLiteral("FE")) + QStringLiteral("' ORDER BY CODIGO_NATUREZA_OPERACAO");
        break;
    }
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
        sql = importacao_xml::SqlPesquisaGrade(Tipo, d, RxMDistribuicaoCusto, CodigoEmpresa);
        break;
    case 10:
        // Grouped by note number, so a number used by several notes appears once, with its
        // earliest date. The values go into the text because ExecutaPesquisa takes a statement
        // without parameters. The supplier is written with 'f' and no decimals: the default format
        // would turn 1234567 into 1.23457e+06.
        sql = QStringLiteral("SELECT NS.NOTA_SAIDA \"Nota Saída\", MIN(NS.DATA_SAIDA) \"Data Saída\" FROM NOVRA_MAT.NOTA_SAIDA NS\n"
                             "  JOIN NOVRA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                             "  JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
                             "  JOIN NOVRA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = C.ID_ENTIDADE\n"
                             " WHERE NS.SITUACAO = 'I' AND CP.REMESSA_ARMAZENAGEM = 1 AND F.CODIGO_FORNECEDOR = %1\n"
                             "   AND EXISTS (SELECT 1 FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO I JOIN NOVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                             "                WHERE I.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA AND P.CODIGO_MATERIAL = %2)\n"
                             " GROUP BY NS.NOTA_SAIDA ORDER BY 2")
                  .arg(QString::number(codigo_fornecedor, 'f', 0), importacao_xml::MaterialDaLinhaSql(d));
        break;
    default:
        return QString();
    }
    QVariant resultado;
    ExecutaPesquisa(sql, resultado, padrao);
    return resultado.toString();
}

// ---------------------------------------------------------------------------------------------
// Rows and their material.

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AtualizaFatorConversao(const QString &CodigoMaterial, const QString &UnidadeDANFE)
{
    // The unit is looked up in upper case, so callers may pass it as the document spells it.
    importacao_xml::GravaFatorConversao(RxMemoryData, CodigoMaterial, UnidadeDANFE.toUpper());
}

QString TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ordemListadaSql(const char *alias) { return ordemListada(alias); }

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::verificaOrdemCompraDireta()
{
    // ordensDoMemo must run first, since it hands over the orders that OrdemCompraDiretaListada
    // goes by. A memo without orders gives 0.
    ordemCompraDireta = ordensDoMemo() ? importacao_xml::OrdemCompraDiretaListada() : 0;
}

// Steps 2 to 7 of a row's completion, on the current row, from its material query.
static void completaLinha(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo *f, const Material &material)
{
    // Shared by rxmDataProdutoChange and CompletaDadosMateriais, which have already made sure that
    // the material exists. It works on the current row and posts it, so a caller that goes on
    // writing must put the row into edit again.
    TDataSet *d = f->RxMemoryData;
    editaSeNavegando(d);
    campo(d, "DescricaoProdutoPara")->SetValue(material.nome);
    campo(d, "UnidadeEstoque")->SetValue(material.principal);
    // This assignment goes through the unit's OnValidate, which reads ProdutoPara; the material
    // code must therefore be in the row already.
    campo(d, "UnidadeMaterial")->SetValue(material.unidade);
    if (!texto(d, "ProdutoPara").isEmpty() && !texto(d, "UnidadeMaterial").isEmpty())
        f->AtualizaFatorConversao(texto(d, "ProdutoPara"), texto(d, "UnidadeMaterial"));
    // Has to stay ahead of AlmoxarifadoEAplicacao: it sets ordemCompraDireta, passed there as an
    // argument, and hands over the memo's orders.
    f->verificaOrdemCompraDireta();
    // verificaOrdemCompraDireta has just handed the memo's orders over.
    const bool listadas = !f->Memo_OrdemCompra->Text().trimmed().isEmpty();
    const auto [almoxarifado, aplicacao] = importacao_xml::AlmoxarifadoEAplicacao(listadas, f->ordemCompraDireta, texto(d, "ProdutoPara"), f->CodigoEmpresa, true);
    // The steps above may have left the row out of edit, and the two assignments that follow need
    // it in edit or insert state.
    if (d->State() != TDataSetState::dsEdit && d->State() != TDataSetState::dsInsert)
        d->Edit();
    campo(d, "CodigoAlmoxarifado")->SetValue(almoxarifado);
    campo(d, "AplicacaoDireta")->SetAsInteger(aplicacao);
    if (editando(d))
        d->Post();
    // The factor is worked out a second time, now with the unit of the document's item and after
    // the row has been posted.
    f->AtualizaFatorConversao(texto(d, "ProdutoPara"), texto(d, "UnidadeMedida"));
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::rxmDataProdutoChange()
{
    TDataSet *d = RxMemoryData;
    const QString material = texto(d, "ProdutoPara");
    // An empty code has nothing to complete. This also ends the matter at once if the Clear()
    // below comes back through the field's OnChange.
    if (material.isEmpty())
        return;
    const Material m = consultaMaterial(material, texto(d, "UnidadeMedida").toUpper());
    if (!m.existe) {
        // Code and description are emptied before the exception, so the row does not keep a
        // material that was refused.
        campo(d, "ProdutoPara")->Clear();
        campo(d, "DescricaoProdutoPara")->Clear();
        throw Exception(QStringLiteral("Material não existe ou está bloqueado!"));
    }
    completaLinha(this, m);
}

// Completes each row that has a material, then returns to the row it started from. The opening
// test looks at the current row: if that one has no material, the pass over the others does not
// begin.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CompletaDadosMateriais()
{
    TDataSet *d = RxMemoryData;
    if (!d->Active() || d->IsEmpty() || texto(d, "ProdutoPara").isEmpty())
        return;
    const TWaitCursor espera;
    const int atual = d->RecNo();
    for (d->First(); !d->Eof(); d->Next()) {
        const QString material = texto(d, "ProdutoPara");
        if (material.isEmpty())
            continue;
        const Material m = consultaMaterial(material, texto(d, "UnidadeMedida"));
        if (!m.existe) {
            // An automatic import has nobody to answer a message box, so the first bad material
            // ends the whole pass with an exception. With a user present the row loses its
            // material and the loop goes on with the next.
            if (ImportacaoAutomatica)
                throw Exception(QStringLiteral("Material não existe ou está bloqueado!"));
            MessageBox(QStringLiteral("Material não existe ou está bloqueado!"), QStringLiteral("Material"), MB_OK | MB_ICONINFORMATION);
            editaSeNavegando(d);
            campo(d, "ProdutoPara")->Clear();
            campo(d, "DescricaoProdutoPara")->Clear();
            d->Post();
            continue;
        }
        // completaLinha posts the row. Going back to the remembered number makes sure that the
        // test below and the following Next() start from this same row.
        const int registro = d->RecNo();
        completaLinha(this, m);
        d->SetRecNo(registro);
        // Only rows of direct application have their cost apportioned. It comes after the
        // completion, which is what sets AplicacaoDireta.
        if (campo(d, "AplicacaoDireta")->AsInteger() == 1)
            CalculaRateioMaterial(numero(texto(d, "ProdutoPara")).toDouble());
    }
    d->SetRecNo(atual);
}

// ---------------------------------------------------------------------------------------------
// CFOP.

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::VerificaRegraCFOP()
{
    // For other documents the flag and the statement keep the values they had; this method does
    // not reset them.
    if (TipoDocumento != QLatin1String("NFe"))
        return;
    ExisteRegraNFE = importacao_xml::RegraCfopPeloCfopDe(texto(RxMemoryData, "CfopDe"), SQLRegraCFOPNFE);
}

// Checks the two codes of the current row; the overload below does the work and throws when they
// do not fit.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::validaCFOPPara()
{
    validaCFOPPara(texto(RxMemoryData, "CfopDe"), texto(RxMemoryData, "CfopPara"));
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::validaCFOPPara(const QString &cfopDe, const QString &para)
{
    auto recusa = [&para](const QString &onde) { throw Exception(QStringLiteral(" - ") + importacao_xml::TextoCfopInvalido(para, onde)); };
    // Documents that are not NF-e are judged by the first digit alone: 1 within the state, 2
    // outside it. An NF-e is judged further down by comparing its two codes.
    if (TipoDocumento != QLatin1String("NFe")) {
        bool ok = false;
        const double v = para.trimmed().toDouble(&ok);
        if (!ok)
            throw Exception(importacao_xml::TextoNumeroInvalido(para));
        // The digit is taken from the number and not from the text, so " 1353" and "01353" both
        // give 1. An empty or non-numeric code has already been refused above.
        const QChar p = QString::number(v, 'g', 15).at(0);
        // With both states SP, 1353 passes and 2353 is refused. With both states RO any first
        // digit passes. With different states only a code starting with 2 does.
        if (UF == UfDestinatario) {
            if (UfDestinatario != QLatin1String("RO") && p != QLatin1Char('1'))
                recusa(QStringLiteral("Dentro do Estado"));
        } else if (p != QLatin1Char('2')) {
            recusa(QStringLiteral("Fora do Estado"));
        }
        return;
    }
    // The text returned names the operation that the code does not fit; an empty one means that
    // the code is accepted.
    const QString onde = importacao_xml::CfopForaDaOperacao(cfopDe, para);
    if (!onde.isEmpty())
        recusa(onde);
}

// ---------------------------------------------------------------------------------------------
// Keys, buttons and cell validations.

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid1DBBandedTableView1EditKeyDown(TcxGridDBTableView *sender, int column, int &key,
                                                                                    Qt::KeyboardModifiers)
{
    // F3 is handled here only for an NF-e without automatic entry taxes. In the other cases, and
    // in a column without a button, the key is left untouched for whoever handles it next.
    if (key != Qt::Key_F3 || TipoDocumento != QLatin1String("NFe") || vImpostoEntradaAutomatico)
        return;
    if (column < 0 || column >= int(sender->Columns.size()) || !sender->Columns[size_t(column)].OnButtonClick)
        return;
    // One press, one search: the column's own F3 is not run after this.
    key = 0;
    sender->RunColumnButton(column);
}

// Common to the four tax buttons: runs the search and writes the choice to the field given. With
// automatic entry taxes on, nothing is searched.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::acaoImposto(int tipo, const char *nomeCampo)
{
    if (vImpostoEntradaAutomatico)
        return;
    const QString r = RetornaPesquisa(tipo);
    if (r.isEmpty())
        return;
    TDataSet *d = RxMemoryData;
    editaSeNavegando(d);
    // The assignment runs the field's OnValidate. If the code is refused, the exception leaves
    // before Post() and the row is not posted with it.
    campo(d, nomeCampo)->SetAsString(r);
    d->Post();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid1DBBandedTableView1Column8PropertiesButtonClick(QObject *) { acaoImposto(1, "CfopPara"); }
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid1DBBandedTableView1Column10PropertiesButtonClick(QObject *) { acaoImposto(2, "IcmsPara"); }
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid1DBBandedTableView1Column12PropertiesButtonClick(QObject *) { acaoImposto(3, "IpiPara"); }
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid1DBBandedTableView1Column14PropertiesButtonClick(QObject *) { acaoImposto(4, "CofinsPara"); }

// Writing the note number makes the field's OnValidate find the sequential, so the search itself
// only has to return the number.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid1DBBandedTableView1NotaRemessaPropertiesButtonClick(QObject *)
{
    const QString r = RetornaPesquisa(10);
    if (r.isEmpty())
        return;
    editaSeNavegando(RxMemoryData);
    campo(RxMemoryData, "NotaRemessa")->SetAsString(r);
    RxMemoryData->Post();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid1DBBandedTableView1UnidadeMaterialPropertiesButtonClick(QObject *)
{
    const QString r = RetornaPesquisa(7);
    if (r.isEmpty())
        return;
    TDataSet *d = RxMemoryData;
    editaSeNavegando(d);
    campo(d, "UnidadeMaterial")->SetAsString(r);
    if (!texto(d, "ProdutoPara").isEmpty() && !texto(d, "UnidadeMaterial").isEmpty())
        AtualizaFatorConversao(texto(d, "ProdutoPara"), texto(d, "UnidadeMaterial"));
    // The factor update may already have posted the row, and Post() is called only while an edit
    // is still open.
    if (editando(d))
        d->Post();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid1DBBandedTableView1CodigoAlmoxarifadoPropertiesButtonClick(QObject *)
{
    const QString r = RetornaPesquisa(5);
    if (r.isEmpty())
        return;
    editaSeNavegando(RxMemoryData);
    // The row is left in edit here; unlike the tax and remittance searches, this one does not
    // post.
    campo(RxMemoryData, "CodigoAlmoxarifado")->SetAsString(r);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid1DBBandedTableView1Column2PropertiesButtonClick(QObject *)
{
    const QString codigo = RetornaPesquisa(0);
    if (codigo.isEmpty())
        return;
    TDataSet *d = RxMemoryData;
    editaSeNavegando(d);
    // This one assignment runs the field's handlers, which complete the row and post it. That is
    // why the row is put into edit again before AplicacaoDireta is written.
    campo(d, "ProdutoPara")->SetAsString(codigo);
    editaSeNavegando(d);
    campo(d, "AplicacaoDireta")->SetAsInteger(aplicacaoDiretaMaterial(codigo));
    const bool temOrdens = RxMemoryOrdemCompra->Active() && !RxMemoryOrdemCompra->IsEmpty();
    // The order of the tests matters: ordensDoMemo hands the orders over before
    // AplicacaoDiretaPelaRequisicao is asked. The requisition can only raise the value from 0 to
    // 1; it does not take a direct application away.
    if (campo(d, "AplicacaoDireta")->AsInteger() == 0 && temOrdens && ordensDoMemo() && importacao_xml::AplicacaoDiretaPelaRequisicao(codigo, codFornec))
        campo(d, "AplicacaoDireta")->SetAsInteger(1);
    // The apportionment needs the final value of AplicacaoDireta and at least one loaded purchase
    // order; the view is refreshed afterwards to show its result.
    if (campo(d, "AplicacaoDireta")->AsInteger() == 1 && temOrdens)
        CalculaRateioMaterial(numero(codigo).toDouble());
    visaoDistribuicao();
}

// Accepts the edit in each case where it returns: a missing material is dealt with inside
// CompletaDadosMateriais, which goes over the whole grid and not just this row.
bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid1DBBandedTableView1ProdutoParaPropertiesValidate(QVariant &value, QString &)
{
    if (!value.toString().trimmed().isEmpty())
        CompletaDadosMateriais();
    return true;
}

// Refuses a reduction: shows the message, empties the field and sends the focus to the ICMS cell.
// It returns false so that the validation can pass the refusal on. An automatic import gets an
// exception instead of a box.
bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::mensagemReducao(const QString &mensagem)
{
    if (ImportacaoAutomatica)
        throw Exception(mensagem);
    // The open editor commits again when the box takes the focus and when the cell is left.
    if (m_recusandoReducao)
        return false;
    // Stays set until the queued call below has moved the focus. Without it the repeated commits
    // of the open editor would bring up the same box again.
    m_recusandoReducao = true;
    MessageBox(mensagem, QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
    TDataSet *d = RxMemoryData;
    editaSeNavegando(d);
    campo(d, "ReducaoIcms")->Clear();
    // The ICMS "PARA" cell of the row takes the focus, which ends the edit without a further box.
    TcxGridDBBandedTableView *v = cxGrid1DBBandedTableView1;
    const int icms = ColunaItens(QStringLiteral("IcmsPara"));
    const QModelIndex atual = v->currentIndex();
    // The queued call may run after the form is gone, so the form is reached through a QPointer
    // that becomes null. The view is the call's context object, and Qt drops the call if the view
    // is destroyed first.
    QPointer<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo> eu(this);
    // Queued so that the cell changes after the current commit has returned, not in the middle of
    // the editor's own validation. The row is captured now, because the current cell may be
    // another by then.
    QMetaObject::invokeMethod(
        v,
        [v, icms, eu, linha = atual.row()] {
            if (linha >= 0 && icms >= 0)
                v->setCurrentIndex(v->model()->index(linha, icms));
            if (eu)
                eu->m_recusandoReducao = false;
        },
        Qt::QueuedConnection);
    return false;
}

bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid1DBBandedTableView1ReducaoIcmsPropertiesValidate(QVariant &value, QString &)
{
    // An empty reduction is accepted whatever the ICMS. This also lets the user leave the cell
    // once mensagemReducao has emptied it.
    if (value.isNull() || value.toString().trimmed().isEmpty())
        return true;
    const QString icms = texto(RxMemoryData, "IcmsPara");
    if (icms.isEmpty())
        return mensagemReducao(kReducaoSemICMS);
    // The comparison is with the three-character text: "020" and "070" pass, while "060" and also
    // "20" are refused.
    if (icms != QLatin1String("020") && icms != QLatin1String("070"))
        return mensagemReducao(kReducaoICMSErrado);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Automatic entry taxes.

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::HabilitaDesabilitaImpostoEntradaAutomatico()
{
    // Decides whether the mode applies to this document: the setting must be on and the entry date
    // must not be before the start date. It has to run again when the entry date changes, since
    // the flag is kept and not recalculated by its readers.
    vImpostoEntradaAutomatico = ImpostoEntradaAutomatico();
    if (vImpostoEntradaAutomatico) {
        vDataImpostoEntradaAutomatico = InicioImpostoEntradaAutomatico();
        const QDate entrada = edt_Data->DateTime().date();
        // With start 01/03, an entry on 28/02 turns the mode off and one on 01/03 keeps it on.
        // Without a valid start date, any valid entry date keeps it on.
        const QDate inicio = vDataImpostoEntradaAutomatico.toDateTime().date();
        // An entry date not typed yet is before any start.
        if (!entrada.isValid() || (inicio.isValid() && entrada < inicio)) {
            vImpostoEntradaAutomatico = false;
            btnVisualizaRegrasImpostos->setVisible(false);
        } else {
            btnVisualizaRegrasImpostos->setVisible(true);
        }
    } else {
        btnVisualizaRegrasImpostos->setVisible(false);
    }
    // Comes last because it reads the flag decided above, and runs on each path so that the
    // columns are given back when the mode goes off.
    HabilitaDesabilitaColunasImpostoAuto();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::HabilitaDesabilitaColunasImpostoAuto()
{
    // CFOP, ICMS, IPI and PIS/COFINS columns: with the mode on the rules give their values.
    const std::pair<const char *, const char *> colunas[] = {{"CfopPara", "CFOP"},  {"IcmsPara", "ICMS"},         {"AliquotaIcms", "ICMS"},
                                                             {"IpiPara", "IPI"},    {"AliquotaIPI", "IPI"},       {"CofinsPara", "PIS/COFINS"},
                                                             {"AliquotaPis", "PIS/COFINS"}, {"AliquotaCofins", "PIS/COFINS"}, {"CfopDe", "CFOP"},
                                                             {"IcmsDe", "ICMS"},    {"IpiDe", "IPI"},             {"CofinsDe", "PIS/COFINS"}};
    // A column is matched by field and band, as in colunaEditavel. What changes is whether it can
    // take the focus, not whether it is editable, so the locks set by colunasTaxa remain in force
    // when the mode is turned off.
    TcxGridDBBandedTableView *v = cxGrid1DBBandedTableView1;
    for (const auto &[nome, banda] : colunas)
        for (int c = 0; c < int(v->Columns.size()); ++c)
            if (v->Columns[size_t(c)].FieldName == QLatin1String(nome) && v->Bands[size_t(v->Position(c).BandIndex)].Caption == QString::fromUtf8(banda))
                v->SetColumnFocusing(c, !vImpostoEntradaAutomatico);
}
