// The item grid of the NF-e 3.10 / CT-e 2.00 import: the firm's side of each row searched through
// the button columns and F3, completed from the chosen material, converted and checked field by
// field. The field rules are the dataset's, so they run alike when the user types and when code
// assigns; the rules this form shares with the current import form are the shared functions.
#include "db/DatabaseError.h"
#include "db/DataSource.h"
#include "framework/U_PesquisaGlobal.h"
#include "framework/U_PesquisaGlobal5.h"
#include "incoming/CamposNota.h"
#include "incoming/ImportacaoXmlComum.h"
#include "incoming/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <QRegularExpression>

namespace {

using nota_entrada::campo;
using nota_entrada::editaSeNavegando;
using nota_entrada::editando;
using namespace importacao_xml;

QString texto(TDataSet *ds, const char *nome) { return campo(ds, nome)->AsString(); }

void postaSeEditando(TDataSet *ds)
{
    if (editando(ds))
        ds->Post();
}

// Writes a code in full for use inside SQL text: 12345678 stays 12345678, where the default format
// of QString::number would give 1.23457e+07.
QString inteiro(double v) { return QString::number(v, 'f', 0); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// The grid.

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::criaGradeItens()
{
    cxGrid1 = new TcxGrid(Panel3);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    auto *v = AddBandedView(cxGrid1);
    cxGrid1DBBandedTableView1 = v;
    v->setObjectName(QStringLiteral("cxGrid1DBBandedTableView1"));
    using F = TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo;
    // Each column names its field, caption, width, two flags and the handler of its button. The
    // handler also decides whether F3 works there, since the key handler skips columns without
    // one. The captions ICMS, IPI and PIS/COFINS are also keys: taxasDaSituacao passes them to
    // colunaTaxa, and a caption changed here alone would leave the rate columns' locking without
    // effect.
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
          {"UnidadeMaterial", "Und", 44, true, false, &F::cxGrid1DBBandedTableView1UnidadeMaterialPropertiesButtonClick},
          {"QuantidadeCompra", "Qtde Compra", 70, false, false, nullptr},
          {"FatorConversao", "Fator", 50, true, false, nullptr},
          {"UnidadeEstoque", "Und Estoque", 50, false, false, nullptr},
          {"QuantidadeConvertida", "Qtde Estoque", 70, false, false, nullptr},
          {"AplicacaoDireta", "Ap.D", 36, false, false, nullptr},
          {"CodigoAlmoxarifado", "Almox", 50, true, false, &F::cxGrid1DBBandedTableView1CodigoAlmoxarifadoPropertiesButtonClick},
          {"AgruparMaterial", "Agrupar Qtde*", 60, true, false, nullptr}}},
        {"CFOP",
         {{"CfopDe", "DE", 45, false, false, nullptr}, {"CfopPara", "PARA", 55, true, true, &F::cxGrid1DBBandedTableView1Column8PropertiesButtonClick}}},
        {"ICMS",
         {{"IcmsDe", "DE", 40, false, false, nullptr},
          {"IcmsPara", "PARA", 55, true, true, &F::cxGrid1DBBandedTableView1Column10PropertiesButtonClick},
          {"AliquotaIcms", "Alíq.", 45, true, false, nullptr}}},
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
    // Creates the columns, so it must come before the lines below, which look them up by field
    // name and use the index unchecked.
    importacao_xml::MontaBandasGrade(this, v, bandas);
    TcxGridDBColumn &agrupar = v->Columns[size_t(ColunaItens(QStringLiteral("AgruparMaterial")))];
    agrupar.CheckBox = true;
    // The field holds the letters S and N, not a boolean; the check box translates between the
    // two.
    agrupar.ValueChecked = QStringLiteral("S");
    agrupar.ValueUnchecked = QStringLiteral("N");
    v->Columns[size_t(ColunaItens(QStringLiteral("ProdutoValorLiquido")))].FooterKind = TcxSummaryKind::skSum;
    v->Columns[size_t(ColunaItens(QStringLiteral("ProdutoPara")))].OnValidate = [this](QVariant &valor, QString &erro) {
        return cxGrid1DBBandedTableView1ProdutoParaPropertiesValidate(valor, erro);
    };
    v->OnEditKeyDown = [this](TcxGridDBTableView *sender, int coluna, int &tecla, Qt::KeyboardModifiers shift) {
        cxGrid1DBBandedTableView1EditKeyDown(sender, coluna, tecla, shift);
    };
    v->SetDataSource(DataSource);
}

// Hangs the item rules on the dataset's fields. Confere switches off the CFOP and situation
// checks, but the material lookup and the ICMS and PIS/COFINS rate rules run whatever its value.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::ligaRegrasItens()
{
    TDataSet *d = RxMemoryData;
    importacao_xml::LigaAliquotasDaGrade(d);
    // Keeps the distribution panel in step with the current item. Code that walks the rows fires
    // this as well as the user's own moves.
    d->AfterScroll = [this](TDataSet *) { MostraDistribuicaoDaLinha(RxMemoryData, RxMDistribuicaoCusto, GBDistribuicao); };

    campo(d, "ProdutoPara")->OnChange = [this](TField *) { rxmDataProdutoChange(); };

    campo(d, "CfopPara")->OnValidate = [this](TField *f) {
        if (!Confere)
            return;
        // The rule depends on the row's CfopDe, so it is read again before it is used, even when
        // the new CFOP turns out to be empty.
        buscaRegraCfopNFe();
        const QString cfop = f->AsString();
        if (cfop.isEmpty())
            return;
        // The code is checked against the same source that search 1 lists: the rule's SQL if there
        // is one, otherwise listaDeFe.
        if (!RegraCfopAceita(ExisteRegraNFE ? SQLRegraCFOPNFE : listaDeFe(), cfop)) {
            // This shows its own, more exact message and aborts if the CFOP does not fit the
            // operation. The general message below is reached when it finds nothing to say.
            validaCfopOperacao();
            MessageBox(QStringLiteral("CFOP Inválido, ou não cadastrado!"), QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
            Abort();
        }
    };

    // A situation code of entry that does not exist is refused (empty passes: the save demands it).
    auto situacao = [this](int tipo, const QString &codigo, const char *texto, const char *titulo) {
        // The lookup comes last, so it is not made while Confere is off or the code is empty. The
        // types 2, 3 and 4 mean ICMS, IPI and PIS/Cofins here, in taxasDaSituacao and as search
        // indices in acaoImposto.
        if (!Confere || codigo.isEmpty() || SituacaoExiste(tipo, codigo))
            return;
        MessageBox(comNota(QString::fromUtf8(texto)), QString::fromUtf8(titulo), MB_OK | MB_ICONINFORMATION);
        Abort();
    };
    // The handlers copy the lambda, since the local one is gone once this method returns.
    campo(d, "IcmsPara")->OnValidate = [situacao](TField *f) { situacao(2, f->AsString(), " - ICMS inválido.", "ICMS"); };
    campo(d, "IpiPara")->OnValidate = [situacao](TField *f) { situacao(3, f->AsString(), " - IPI inválido.", "IPI"); };
    campo(d, "CofinsPara")->OnValidate = [situacao](TField *f) { situacao(4, f->AsString(), " - PIS/Cofins inválido.", "PIS/Cofins"); };

    campo(d, "IcmsPara")->OnChange = [this](TField *f) { taxasDaSituacao(2, f->AsString(), {"AliquotaIcms"}, "ICMS"); };
    // Unlike the other two, the IPI rule does nothing at all while Confere is off, so its rate
    // column keeps its last state then. With Confere on, the code is checked again before the rate
    // column changes.
    campo(d, "IpiPara")->OnChange = [this, situacao](TField *f) {
        if (!Confere)
            return;
        situacao(3, f->AsString(), " - IPI inválido.", "IPI");
        taxasDaSituacao(3, f->AsString(), {"AliquotaIPI"}, "IPI");
    };
    // One situation governs two rates: AliquotaCofins and AliquotaPis are opened, or zeroed and
    // locked, together.
    campo(d, "CofinsPara")->OnChange = [this](TField *f) { taxasDaSituacao(4, f->AsString(), {"AliquotaCofins", "AliquotaPis"}, "PIS/COFINS"); };
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::colunaTaxa(const char *nomeCampo, const char *banda, bool editavel)
{
    TcxGridDBBandedTableView *v = cxGrid1DBBandedTableView1;
    // Both the field and the caption of its band must match. If no column does, nothing changes
    // and nothing is reported.
    for (int c = 0; c < int(v->Columns.size()); ++c)
        if (v->Columns[size_t(c)].FieldName == QLatin1String(nomeCampo) && v->Bands[size_t(v->Position(c).BandIndex)].Caption == QString::fromUtf8(banda))
            v->SetColumnEditing(c, editavel);
}

// The rate columns follow the situation last set, for all rows: an NF-e's are locked; a CT-e's
// open for a situation of tax type 1, otherwise they are zeroed and locked.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::taxasDaSituacao(int situacao, const QString &codigo, std::initializer_list<const char *> taxas,
                                                               const char *banda)
{
    // For an NF-e this stays false with no lookup, and the row's rates keep their values; they are
    // just locked.
    bool editavel = false;
    if (vTipoDocumento != QLatin1String("NFe")) {
        editavel = TipoTributacaoSituacao(situacao, codigo) == QLatin1String("1");
        // Zeroing touches the current row alone, while the lock below applies to the whole column.
        // The fields can be written directly because this is called from a field's OnChange, when
        // the row is already being edited.
        if (!editavel)
            for (const char *t : taxas)
                campo(RxMemoryData, t)->SetAsFloat(0);
    }
    for (const char *t : taxas)
        colunaTaxa(t, banda, editavel);
}

// ---------------------------------------------------------------------------------------------
// Searches.

QVariant TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::abrePesquisaGlobal(const QString &SQL)
{
    // OnPesquisa, when set, takes the place of the search window and gets the same SQL and column
    // numbers.
    const QVariant v = OnPesquisa ? OnPesquisa(SQL, 1, 2, 3) : F_PesquisaGlobal5->Open(SQL, 1, 2, 3, pgWordSearch);
    // A search closed without a choice comes back as empty text, so callers need just one test,
    // isEmpty.
    return v.isNull() || !v.isValid() ? QVariant(QString()) : v;
}

// Lists the entry CFOPs of type DE when supplier and company are in the same state, otherwise FE:
// SP with SP gives DE, RJ with SP gives FE. If either state is not found, the comparison is not
// true and the FE list results. The text serves both the search window and the check of CfopPara.
QString TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::listaDeFe() const
{
    // The supplier is the one the load found (two may share a CNPJ); only numbers enter the text.
    return QStringLiteral("SELECT CODIGO_NATUREZA_OPERACAO \"Código\", DESCRICAO \"Descrição\" FROM NOVRA_MAT.NATUREZA_OPERACAO N\n"
                          " WHERE N.OPERACAO = 'E'\n"
                          "   AND N.TIPO_NATUREZA = CASE WHEN (SELECT F.UF FROM NOVRA_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = %1)\n"
                          "                                 = (SELECT E.UF FROM NOVRA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = %2) THEN 'DE' ELSE 'FE' END")
        .arg(inteiro(codFornec), inteiro(CodigoEmpresa));
}

// Turns a search index into its SQL and returns the chosen code. An unknown index and a search
// without a choice both return empty text, which callers take as leave the row alone.
QString TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::pesquisaCodigo(int indice)
{
    QString sql;
    switch (indice) {
    case 0:
        // If the memo's orders are taken, the shared SQL for materials is used; otherwise the
        // search offers all materials with SITUACAO 'D'.
        if (EntregaOrdensDoMemo(Memo_OrdemCompra->Text()))
            sql = SqlPesquisaGrade(0, RxMemoryData, RxMDistribuicaoCusto, CodigoEmpresa);
        else
            sql = QStringLiteral("SELECT CODIGO_MATERIAL \"Código\", NOME \"Descrição\" FROM NOVRA_MAT.V_MATERIAL WHERE SITUACAO = 'D' ORDER BY CODIGO_MATERIAL");
        break;
    case 1:
        // Read again for the current row, so that the list offered agrees with what the validation
        // of CfopPara will accept.
        buscaRegraCfopNFe();
        sql = ExisteRegraNFE ? SQLRegraCFOPNFE : listaDeFe();
        break;
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
        sql = SqlPesquisaGrade(indice, RxMemoryData, RxMDistribuicaoCusto, CodigoEmpresa);
        break;
    default:
        return QString();
    }
    return abrePesquisaGlobal(sql).toString();
}

// ---------------------------------------------------------------------------------------------
// The row's material.

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::verificaOrdemCompraDireta()
{
    // Without a hook this does nothing, and completaLinha goes on with the ordemCompraDireta it
    // already has.
    if (OnVerificaOrdemCompraDireta)
        OnVerificaOrdemCompraDireta();
}

// Passes the request to the hook set in ligaDistribuicao, which works on the current item row.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::geraDistribuicaoCustoMaterial(double codigoMaterial)
{
    if (OnGeraDistribuicaoCustoMaterial)
        OnGeraDistribuicaoCustoMaterial(codigoMaterial);
}

// Works on the current row. Despite the parameter's name, the unit passed is UnidadeMaterial in
// some calls and the note's UnidadeMedida in the last call of completaLinha.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::AtualizaFatorConversao(const QString &CodigoMaterial, const QString &UnidadeDANFE)
{
    GravaFatorConversao(RxMemoryData, CodigoMaterial, UnidadeDANFE);
}

// Steps 3 to 7 of a row's refresh, on the current row, once its material was found.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::completaLinha(bool daVisao)
{
    TDataSet *d = RxMemoryData;
    const QString material = texto(d, "ProdutoPara");
    const MaterialDaGrade m = ConsultaMaterial(material, texto(d, "UnidadeMedida"));
    editaSeNavegando(d);
    campo(d, "DescricaoProdutoPara")->SetValue(m.nome);
    campo(d, "UnidadeEstoque")->SetValue(m.principal);
    campo(d, "UnidadeMaterial")->SetValue(m.unidade);
    // A factor is looked for with the material's own unit first, if both codes are filled. The
    // call at the end repeats this with the note's unit, so whatever that one writes stands.
    if (!texto(d, "ProdutoPara").isEmpty() && !texto(d, "UnidadeMaterial").isEmpty())
        AtualizaFatorConversao(texto(d, "ProdutoPara"), texto(d, "UnidadeMaterial"));
    // Must come before AlmoxarifadoEAplicacao, which receives ordemCompraDireta, so that a change
    // made by the hook counts for this row.
    verificaOrdemCompraDireta();
    // An empty memo counts as no listed orders without the orders being handed over.
    const bool listadas = !Memo_OrdemCompra->Text().trimmed().isEmpty() && EntregaOrdensDoMemo(Memo_OrdemCompra->Text());
    // The pair holds the warehouse first and the direct-application flag second. daVisao is true
    // when the material field changed and false when all rows are refreshed.
    const auto almoxarifado = AlmoxarifadoEAplicacao(listadas, ordemCompraDireta, material, CodigoEmpresa, daVisao);
    // Edit mode is asked for again because the calls since the first request may have posted the
    // row.
    editaSeNavegando(d);
    campo(d, "CodigoAlmoxarifado")->SetValue(almoxarifado.first);
    campo(d, "AplicacaoDireta")->SetAsInteger(almoxarifado.second);
    // Posting here means that whoever set ProdutoPara finds the row out of edit mode afterwards
    // and must reopen it before writing more fields.
    postaSeEditando(d);
    AtualizaFatorConversao(texto(d, "ProdutoPara"), texto(d, "UnidadeMedida"));
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::rxmDataProdutoChange()
{
    TDataSet *d = RxMemoryData;
    const QString material = texto(d, "ProdutoPara");
    // Also ends the nested call: clearing ProdutoPara below fires this handler again, this time
    // with an empty code.
    if (material.isEmpty())
        return;
    if (!ConsultaMaterial(material, texto(d, "UnidadeMedida")).existe) {
        MessageBox(comNota(QStringLiteral(" - Material não existe ou está bloqueado!")), QStringLiteral("Material"), MB_OK | MB_ICONINFORMATION);
        // A refused material is cleared with its description, but the row is not posted and
        // nothing is aborted, so the user can go on typing in it.
        editaSeNavegando(d);
        campo(d, "ProdutoPara")->Clear();
        campo(d, "DescricaoProdutoPara")->Clear();
        return;
    }
    completaLinha(true);
}

// Refreshes the material data of all rows that have a material and returns to the row it started
// from. It does nothing when the current row has no material, whatever the others hold.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::atualizaDadosMateriais()
{
    TDataSet *d = RxMemoryData;
    if (!d->Active() || d->IsEmpty() || texto(d, "ProdutoPara").isEmpty())
        return;
    const TAmpulheta ampulheta;
    // The user's row is remembered because the loop uses the dataset's own cursor, and the grid
    // validation calls this in the middle of an edit.
    const int atual = d->RecNo();
    for (d->First(); !d->Eof(); d->Next()) {
        const QString material = texto(d, "ProdutoPara");
        if (material.isEmpty())
            continue;
        if (!ConsultaMaterial(material, texto(d, "UnidadeMedida")).existe) {
            MessageBox(comNota(QStringLiteral(" - Material não existe ou está bloqueado!")), QStringLiteral("Material"), MB_OK | MB_ICONINFORMATION);
            editaSeNavegando(d);
            campo(d, "ProdutoPara")->Clear();
            campo(d, "DescricaoProdutoPara")->Clear();
            // Posted here, unlike in rxmDataProdutoChange, because the loop is about to leave the
            // row.
            d->Post();
            continue;
        }
        const int registro = d->RecNo();
        completaLinha(false);
        // completaLinha posts the row and runs a hook, either of which may move the cursor. Going
        // back to the noted record keeps Next from skipping or repeating a row.
        d->SetRecNo(registro);
        // Rows are asked for when the item is of direct application and orders are loaded.
        // Materials that already have distribution rows are left as they are by the hook.
        if (campo(d, "AplicacaoDireta")->AsInteger() == 1 && RxMemoryOrdemCompra->Active() && !RxMemoryOrdemCompra->IsEmpty())
            geraDistribuicaoCustoMaterial(NumeroDoCodigo(texto(d, "ProdutoPara")).toDouble());
    }
    d->SetRecNo(atual);
}

// ---------------------------------------------------------------------------------------------
// CFOP.

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::buscaRegraCfopNFe()
{
    // Sets two members together: whether a rule exists for the current row's CfopDe, and its SQL.
    // Both belong to that row alone, so callers run this right before reading them.
    ExisteRegraNFE = RegraCfopPeloCfopDe(texto(RxMemoryData, "CfopDe"), SQLRegraCFOPNFE);
}

// Returns the message without showing it, empty when the CFOP fits the operation;
// validaCfopOperacao is the variant that shows it and aborts.
QString TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::textoCfopOperacao()
{
    TDataSet *d = RxMemoryData;
    const QString para = texto(d, "CfopPara");
    const QString onde = CfopForaDaOperacao(texto(d, "CfopDe"), para);
    return onde.isEmpty() ? QString() : TextoCfopInvalido(para, onde);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::validaCfopOperacao()
{
    const QString erro = textoCfopOperacao();
    if (erro.isEmpty())
        return;
    MessageBox(erro, QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
    Abort();
}

// ---------------------------------------------------------------------------------------------
// Keys and buttons.

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::cxGrid1DBBandedTableView1EditKeyDown(TcxGridDBTableView *sender, int column, int &key,
                                                                                    Qt::KeyboardModifiers)
{
    // The grid hands its cell editor's key as Qt gives it.
    if (key != Qt::Key_F3 || vTipoDocumento != QLatin1String("NFe") || vImpostoEntradaAutomatico)
        return;
    // Columns without a button have no search. The key is then left untouched, so the grid can
    // still deal with it.
    if (column < 0 || column >= int(sender->Columns.size()) || !sender->Columns[size_t(column)].OnButtonClick)
        return;
    // One press, one search: the column's own F3 is not run after this.
    key = 0;
    sender->RunColumnButton(column);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::acaoImposto(int indice, const char *nomeCampo)
{
    // In the automatic mode the rules give these values.
    if (vImpostoEntradaAutomatico)
        Abort();
    // Index and field must name the same tax: the handlers below pair 1 with CfopPara, 2 with
    // IcmsPara, 3 with IpiPara and 4 with CofinsPara.
    const QString r = pesquisaCodigo(indice);
    if (r.isEmpty())
        return;
    TDataSet *d = RxMemoryData;
    editaSeNavegando(d);
    // Assigning runs the field's checks as if the user had typed the code. If one of them aborts,
    // Post is not reached and the row stays in edit mode.
    campo(d, nomeCampo)->SetAsString(r);
    d->Post();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::cxGrid1DBBandedTableView1Column8PropertiesButtonClick(QObject *) { acaoImposto(1, "CfopPara"); }
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::cxGrid1DBBandedTableView1Column10PropertiesButtonClick(QObject *) { acaoImposto(2, "IcmsPara"); }
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::cxGrid1DBBandedTableView1Column12PropertiesButtonClick(QObject *) { acaoImposto(3, "IpiPara"); }
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::cxGrid1DBBandedTableView1Column14PropertiesButtonClick(QObject *) { acaoImposto(4, "CofinsPara"); }

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::cxGrid1DBBandedTableView1UnidadeMaterialPropertiesButtonClick(QObject *)
{
    const QString r = pesquisaCodigo(7);
    if (r.isEmpty())
        return;
    TDataSet *d = RxMemoryData;
    editaSeNavegando(d);
    campo(d, "UnidadeMaterial")->SetAsString(r);
    // The factor depends on the unit, so it is looked up again for the new one before the row is
    // posted; without a material there is nothing to look up.
    if (!texto(d, "ProdutoPara").isEmpty() && !texto(d, "UnidadeMaterial").isEmpty())
        AtualizaFatorConversao(texto(d, "ProdutoPara"), texto(d, "UnidadeMaterial"));
    postaSeEditando(d);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::cxGrid1DBBandedTableView1CodigoAlmoxarifadoPropertiesButtonClick(QObject *)
{
    const QString r = pesquisaCodigo(5);
    if (r.isEmpty())
        return;
    // The chosen warehouse is written, but the row is not posted here and stays in edit mode.
    editaSeNavegando(RxMemoryData);
    campo(RxMemoryData, "CodigoAlmoxarifado")->SetAsString(r);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::cxGrid1DBBandedTableView1Column2PropertiesButtonClick(QObject *)
{
    const QString codigo = pesquisaCodigo(0);
    if (codigo.isEmpty())
        return;
    TDataSet *d = RxMemoryData;
    editaSeNavegando(d);
    // This assignment fires rxmDataProdutoChange, which checks the material and completes the row
    // before the next line runs.
    campo(d, "ProdutoPara")->SetAsString(codigo);
    // completaLinha has posted the row by now, so it must be put back in edit mode before
    // AplicacaoDireta is written.
    editaSeNavegando(d);
    // Replaces the flag that completaLinha has just set with the one of the material itself.
    campo(d, "AplicacaoDireta")->SetAsInteger(AplicacaoDiretaMaterial(codigo));
    // Taken before the memo's orders are loaded below, so orders added there do not count for the
    // requisition test.
    const bool temOrdens = RxMemoryOrdemCompra->Active() && !RxMemoryOrdemCompra->IsEmpty();
    // A material not marked for direct application can still become so through its requisition,
    // but just when orders are loaded and the memo's orders are taken. A flag of 1 is not lowered
    // here.
    if (campo(d, "AplicacaoDireta")->AsInteger() == 0 && temOrdens && EntregaOrdensDoMemo(Memo_OrdemCompra->Text())
        && AplicacaoDiretaPelaRequisicao(codigo, codFornec))
        campo(d, "AplicacaoDireta")->SetAsInteger(1);
    if (campo(d, "AplicacaoDireta")->AsInteger() == 1) {
        // The order list is filled from the memo only while it is empty, so picking another
        // material does not add the same orders again.
        if ((!RxMemoryOrdemCompra->Active() || RxMemoryOrdemCompra->IsEmpty()) && !Memo_OrdemCompra->Text().trimmed().isEmpty()) {
            if (!RxMemoryOrdemCompra->Active())
                RxMemoryOrdemCompra->Open();
            // Each memo line is one order number. "4501\r\n\r\n 4502" splits into "4501" and "
            // 4502", because empty parts are skipped, and trimming gives the rows 4501 and 4502. A
            // line of blanks survives the split and is dropped by the test below.
            for (QString linha : Memo_OrdemCompra->Text().split(QRegularExpression(QStringLiteral("[\r\n]")), Qt::SkipEmptyParts)) {
                linha = linha.trimmed();
                if (linha.isEmpty())
                    continue;
                RxMemoryOrdemCompra->Append();
                campo(RxMemoryOrdemCompra, "NUMERO_ORDEM_COMPRA")->SetAsString(linha);
                RxMemoryOrdemCompra->Post();
            }
        }
        // Comes after the order list is filled. Rows are added if the material has none yet.
        geraDistribuicaoCustoMaterial(NumeroDoCodigo(codigo).toDouble());
    }
    // AplicacaoDireta was changed without moving to another row, so AfterScroll cannot be relied
    // on to refresh the panel.
    MostraDistribuicaoDaLinha(d, RxMDistribuicaoCusto, GBDistribuicao);
}

bool TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::cxGrid1DBBandedTableView1ProdutoParaPropertiesValidate(QVariant &value, QString &)
{
    // The other rows' material data are read again before the typed code reaches the field.
    if (!value.toString().trimmed().isEmpty())
        atualizaDadosMateriais();
    // The typed value is let in whatever it is; an unknown material is refused later, in the
    // OnChange of ProdutoPara.
    return true;
}

// ---------------------------------------------------------------------------------------------
// The save's checks of an item.

QString TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::textoAlmoxarifadoMaterial(double material, double almoxarifado)
{
    // A warehouse is allowed for a material when ESTOQUE has a row for the pair, whatever quantity
    // that row holds. Empty text means allowed.
    auto q = NovaConsulta(QStringLiteral("SELECT 1 FROM NOVRA_MAT.ESTOQUE WHERE CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO AND CODIGO_MATERIAL = :CODIGO_MATERIAL"));
    q->ParamByName(QStringLiteral("CODIGO_ALMOXARIFADO"))->SetAsFloat(almoxarifado);
    q->ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetAsFloat(material);
    q->Open();
    if (!q->IsEmpty())
        return {};
    // Fifteen significant digits keep long codes readable: 1234567 would appear as 1.23457e+06
    // with the default format.
    return QStringLiteral("ATENÇÃO: O almoxarifado ") + QString::number(almoxarifado, 'g', 15) + QStringLiteral(" não está permitido para o material/produto ")
           + QString::number(material, 'g', 15) + QStringLiteral("!\r\nVerifique no Cadastro de Materiais, aba Estoque, os almoxarifados permitidos.");
}

// Shows the message and returns false instead of aborting, so the caller must act on the result;
// validaUnidadeMedida below aborts by itself.
bool TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::validaAlmoxarifadoMaterial(double material, double almoxarifado)
{
    const QString erro = textoAlmoxarifadoMaterial(material, almoxarifado);
    if (erro.isEmpty())
        return true;
    MessageBox(erro, QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
    return false;
}

QString TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::textoUnidadeMedida(const QString &unidade_medida)
{
    auto q = NovaConsulta(QStringLiteral("SELECT 1 FROM NOVRA_MAT.UNIDADE_MEDIDA WHERE CODIGO_UNIDADE_MEDIDA = :CODIGO_UNIDADE_MEDIDA"));
    q->ParamByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA"))->SetAsString(unidade_medida);
    q->Open();
    // No row found means the unit is unknown and gives the message; empty text means the unit
    // exists.
    return q->IsEmpty() ? comNota(QStringLiteral(" - Unidade de Medida informada não existe! Por Favor verifique!")) : QString();
}

// Abort leaves the calling code too, so whatever follows the call runs just for a unit that
// exists.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::validaUnidadeMedida(const QString &unidade_medida)
{
    const QString erro = textoUnidadeMedida(unidade_medida);
    if (erro.isEmpty())
        return;
    MessageBox(erro, QStringLiteral("Nota Entrada"), MB_OK | MB_ICONINFORMATION);
    Abort();
}
