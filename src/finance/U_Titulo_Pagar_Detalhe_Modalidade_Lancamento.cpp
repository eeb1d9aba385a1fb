// The payment-form lists of the bank tabs: a choice sets the code of its position and the
// columns that payment form fixes or excludes, then the mapping shows its pages. Also the FGTS
// boxes, the change of bank tab and the Banrisul clearing chamber.
#include "finance/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "db/DatabaseError.h"
#include "finance/U_Titulo_Pagar_Detalhe_Modalidade_Consultas.h"

#include "finance/U_Titulo_Pagar.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "vcl/Dialogs.h"

#include <QLayout>
#include <QTabBar>

using namespace modalidade;

namespace {

// True only while the row can be written; a null dataset counts as not editable, so callers may
// pass MainTable unchecked.
bool editando(TDataSet *ds) { return ds && (ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert); }
// Decides the writes marked Quando::Insercao; an existing row under change is not enough.
bool inserindo(TDataSet *ds) { return ds && ds->State() == TDataSetState::dsInsert; }
// Null when the title form does not exist, and the dataset may also be closed, so callers test
// both before reading a field.
TDataSet *tituloAtual() { return F_Titulo_Pagar ? F_Titulo_Pagar->Q_TituloPagar : nullptr; }
TField *campo(TDataSet *ds, const QString &c) { return ds->FieldByName(c); }
TField *campo(TDataSet *ds, const char *c) { return ds->FieldByName(QString::fromLatin1(c)); }

// Applies the writes in list order. Conditions are tested at each write, not beforehand, and a
// later write to the same column replaces an earlier one. The row must already be in edit or
// insert state; aplicaForma checks that once for all its calls.
void escreve(TDataSet *ds, const QList<TEscrita> &escritas)
{
    for (const TEscrita &e : escritas) {
        if (e.quando == Quando::Insercao && !inserindo(ds))
            continue;
        // With PAGAMENTO_FGTS at 1 the write is skipped and the value written just before it
        // stays, as "22" does for Banco Real's form "11".
        if (e.se == Se::FgtsZero && campo(ds, "PAGAMENTO_FGTS")->AsInteger() != 0)
            continue;
        campo(ds, e.coluna)->SetValue(e.valor);
    }
}

// The supplier's value of a column of the title being edited.
QVariant doFornecedor(const char *coluna)
{
    TDataSet *t = tituloAtual();
    // Without an open title the answer is an invalid value; its callers write it into a column
    // that was empty anyway, so nothing is lost.
    if (!t || !t->Active())
        return QVariant();
    // The supplier code comes from the title on the main form, not from the modality row.
    return BuscaValor(QStringLiteral("NOVRA_MAT.FORNECEDOR"), QString::fromLatin1(coluna), QStringLiteral("CODIGO_FORNECEDOR"), QString(),
                      t->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value());
}

}  // namespace

// One query settles the order of preference with nested NVLs: with no stored bank and 341 at the
// supplier, the result is 341 and the accounts do not count. The stored bank is read from the
// table, so a bank changed on the form but not yet saved is not seen. ROWNUM = 1 has no ordering,
// so with several active accounts whichever comes first is taken.
bool BancoPropostoDoFornecedor(TDataSet *ds, QVariant &banco)
{
    auto q = NovaConsulta(QStringLiteral(
        "SELECT /*PRG #6018 */ NVL(NVL((SELECT M.CODIGO_BANCO_FORNECEDOR FROM NOVRA_FIN.TITULO_PAGAR_MODALIDADE M\n"
        "                                WHERE M.ID_TITULO_PAGAR_MODALIDADE = :titulo_modalidade AND ROWNUM = 1), F.CODIGO_BANCO),\n"
        "           (SELECT CC.CODIGO_BANCO FROM NOVRA_FIN.CONTA_CORRENTE_ENTIDADE CC\n"
        "             WHERE CC.ID_ENTIDADE = F.ID_ENTIDADE AND CC.ATIVA = 1 AND ROWNUM = 1)) CODIGO_BANCO_FORNECEDOR\n"
        "  FROM NOVRA_FIN.TITULO_PAGAR PAG JOIN NOVRA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = PAG.CODIGO_FORNECEDOR\n"
        " WHERE PAG.SEQUENCIAL_TITULO_PAGAR = :titulo"));
    q->ParamByName(QStringLiteral("titulo"))->SetAsString(campo(ds, "SEQUENCIAL_TITULO_PAGAR")->AsString());
    q->ParamByName(QStringLiteral("titulo_modalidade"))->SetAsString(campo(ds, "ID_TITULO_PAGAR_MODALIDADE")->AsString());
    q->Open();
    // Reset before the tests, so the caller's variable never keeps an older bank, not even when
    // the answer is False.
    banco = QVariant();
    // The inner join gives no row when the title is missing or has no matching supplier.
    if (q->IsEmpty())
        return false;
    if (!q->Fields(0)->IsNull())
        banco = q->Fields(0)->AsFloat();
    // True with a Null bank is a valid answer: the supplier exists but has no bank, and the caller
    // then empties the column.
    return true;
}

QString NomeBanco(const QVariant &codigo, const QString &condicao)
{
    // A null or blank code is answered without a query. Code 0 is not blank and is looked up like
    // any other.
    if (codigo.isNull() || codigo.toString().trimmed().isEmpty())
        return QString();
    return BuscaValor(QStringLiteral("NOVRA_FIN.BANCO"), QStringLiteral("NOME"), QStringLiteral("CODIGO_BANCO"), condicao, codigo).toString();
}

// Fills the lists and connects the handlers of the bank tabs. The tabs' controls must exist by
// then, as a control not found is skipped in silence. It is to run once per form: a second run
// would connect the click signals again and wrap the radio groups' handlers a second time.
void TF_Titulo_Pagar_Detalhe_Modalidade::montaListasFormas()
{
    for (const TListaFormas &l : ListasFormas()) {
        // The Banco do Brasil and CNAB 240 Bradesco lists keep their own names.
        const TAbaBanco *aba = AbaDoBanco(l.banco, l.banco == 237 ? QStringLiteral("CNAB 240") : QString());
        // The combo is looked up by the tab's general name and then renamed to the table's name,
        // under which the rest of the code finds it.
        auto *combo = Controle<TDBComboBox>(QStringLiteral("dbFormaLancamento") + aba->sufixo);
        if (!combo)
            continue;
        combo->setObjectName(l.combo);
        QStringList itens;
        for (const TItemForma &i : l.itens)
            itens << i.legenda;
        // Same order as the table, which lets ItemIndex serve directly as the position in `itens`.
        combo->SetItems(itens);
        combo->setCurrentIndex(-1);
        const int banco = l.banco;
        // Closing the list triggers the handler, which reads the combo's index itself; the
        // arguments are not needed.
        combo->OnCloseUp = [this, banco](QObject *, int) {
            switch (banco) {
            case 1: dbFormaLancamentoChange(); break;
            case 356: dbFormaLancamentoRealChange(); break;
            case 409: dbFormaLancamentoUnbChange(); break;
            case 745: dbFormaLancamentoCtbChange(); break;
            case 341: dbFormaLancamentoItauChange(); break;
            case 33: dbFormaLancamentoSantanderChange(); break;
            // Reached by 237, the one bank of the table without a case. A bank added to the table
            // needs its own case, or its choice would run the Bradesco handler.
            default: DBCBFormaLancamentoBradescoChange(); break;
            }
        };
    }
    // These four tabs have lookup lists that bring their own codes, so they have no entry in
    // ListasFormas and need only a description and the mapping.
    const std::pair<const char *, void (TF_Titulo_Pagar_Detalhe_Modalidade::*)()> listas[] = {
        {"cmbBanrisulModalidade", &TF_Titulo_Pagar_Detalhe_Modalidade::cmbBanrisulModalidadeChange},
        {"cmbSafraModalidade", &TF_Titulo_Pagar_Detalhe_Modalidade::cmbSafraModalidadeChange},
        {"cmbSofisaModalidade", &TF_Titulo_Pagar_Detalhe_Modalidade::cmbSofisaModalidadeChange},
        {"DBLkC_ModalidadeSicoob", &TF_Titulo_Pagar_Detalhe_Modalidade::DBLkC_ModalidadeSicoobChange}};
    for (const auto &[nome, acao] : listas)
        if (auto *l = Controle<TDBLookupComboBox>(QString::fromLatin1(nome))) {
            // A structured binding cannot be captured by a lambda in C++17, hence the plain copy.
            auto metodo = acao;
            l->OnCloseUp = [this, metodo](QObject *, int) { (this->*metodo)(); };
        }

    // The FGTS boxes: Banco do Brasil and Banco Real on their slip pages, Sicoob, Sofisa and
    // Banrisul on their bills pages.
    const std::pair<const char *, const char *> barras[] = {
        {"TbSContasTributosComCodigoBarrasSicoob", "CkBPgtoFGTSSicoob"}, {"tabSofisaContasTributosComCodigoBarras", "cxDBCheckBox1"},
        {"tabBanrisulContasTributosComCodigoBarras", "cxDBCheckBox2"}};
    for (const auto &[pagina, nome] : barras)
        if (auto *pg = Controle(QString::fromLatin1(pagina)); pg && !Controle(QString::fromLatin1(nome))) {
            // Made only when the page exists and has no control of that name yet, so a box already
            // on the page is kept.
            auto *c = new TDBCheckBox(pg, QStringLiteral("Pagamento de FGTS"));
            c->setObjectName(QString::fromLatin1(nome));
            c->SetDataField(QStringLiteral("PAGAMENTO_FGTS"));
            pg->layout()->addWidget(c);
        }
    // Comes after the loop above because three of these boxes may just have been created there.
    // The last three share one handler.
    const std::pair<const char *, void (TF_Titulo_Pagar_Detalhe_Modalidade::*)()> caixas[] = {
        {"ckPagFGTSBB", &TF_Titulo_Pagar_Detalhe_Modalidade::cxDBCheckBox1PropertiesChange},
        {"ckPagFGTSReal", &TF_Titulo_Pagar_Detalhe_Modalidade::ckPagFGTSRealPropertiesChange},
        {"CkBPgtoFGTSSicoob", &TF_Titulo_Pagar_Detalhe_Modalidade::CkBPgtoFGTSSicoobPropertiesChange},
        {"cxDBCheckBox1", &TF_Titulo_Pagar_Detalhe_Modalidade::CkBPgtoFGTSSicoobPropertiesChange},
        {"cxDBCheckBox2", &TF_Titulo_Pagar_Detalhe_Modalidade::CkBPgtoFGTSSicoobPropertiesChange}};
    for (const auto &[nome, acao] : caixas)
        if (auto *c = Controle<TDBCheckBox>(QString::fromLatin1(nome))) {
            auto metodo = acao;
            // `clicked` answers to the user alone; a box set by the program when the row changes
            // does not emit it, so moving between rows writes nothing.
            connect(c, &QCheckBox::clicked, this, [this, metodo] { DispatchEvent([this, metodo] { (this->*metodo)(); }); });
        }

    // The Banrisul PIX panel of its credit page, and the Safra clearing chamber that shares the
    // Banrisul handler.
    if (auto *credito = Controle(QStringLiteral("tabBanrisulContaCorrente"))) {
        if (!Controle(QStringLiteral("pnlBanrisulPix"))) {
            auto *pnl = new TPanel(credito);
            pnl->setObjectName(QStringLiteral("pnlBanrisulPix"));
            credito->layout()->addWidget(pnl);
        }
        if (!Controle(QStringLiteral("ckb_Banrisul_tipo_conta_pix"))) {
            auto *r = new TDBRadioGroup(credito, QStringLiteral("Tipo de Conta"));
            r->setObjectName(QStringLiteral("ckb_Banrisul_tipo_conta_pix"));
            r->SetItems({QStringLiteral("Conta Corrente"), QStringLiteral("Conta Pagamento"), QStringLiteral("Conta Poupança")});
            // Stored values by position: the second button, "Conta Pagamento", stores "02" in
            // TIPO_CONTA.
            r->Values = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")};
            r->SetDataField(QStringLiteral("TIPO_CONTA"));
            credito->layout()->addWidget(r);
        }
    }
    if (auto *credito = Controle(QStringLiteral("tabSafraContaCorrente")); credito && !Controle(QStringLiteral("rgpSafraCamaraCompensacao"))) {
        auto *r = new TDBRadioGroup(credito, QStringLiteral("Câmara de Compensação"));
        r->setObjectName(QStringLiteral("rgpSafraCamaraCompensacao"));
        r->SetItems({QStringLiteral("DOC"), QStringLiteral("TED"), QStringLiteral("CC")});
        r->Values = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")};
        r->SetDataField(QStringLiteral("CODIGO_COMPENSACAO"));
        credito->layout()->addWidget(r);
    }
    for (const char *nome : {"rgpBanrisulCamaraCompensacao", "rgpSafraCamaraCompensacao"})
        if (auto *r = Controle<TDBRadioGroup>(QString::fromLatin1(nome))) {
            // The group's own click writes the column first.
            auto proprio = r->OnClick;
            r->OnClick = [this, proprio](QObject *s) {
                if (proprio)
                    proprio(s);
                rgpBanrisulCamaraCompensacaoClick();
            };
        }
    // `tabBarClicked` comes from the mouse, not from a page activated in code, so a page change
    // made by the program does not start the mapping again.
    connect(PageControl1, &QTabWidget::tabBarClicked, this, [this](int) { DispatchEvent([this] { PageControl1Change(); }); });
}

// Carries out one choice: preamble, Santander's bank, the item's code, writes and flagged steps,
// then the closing writes. `posicao` may be -1 for no choice; preamble and closing writes still
// run then, but the payment code stays as it was. It does not refresh the pages, so callers run
// MapeiaModalidadeCNAB afterwards.
void TF_Titulo_Pagar_Detalhe_Modalidade::aplicaForma(const TListaFormas &l, int posicao)
{
    TDataSet *ds = MainTable;
    // Brings the combo's pending text into its field before other columns of the row are written.
    if (auto *combo = Controle<TDBComboBox>(l.combo))
        combo->DataLink.UpdateRecord();
    const TItemForma *item = posicao >= 0 && posicao < l.itens.size() ? &l.itens[posicao] : nullptr;
    // A row only being browsed, or no dataset at all, ends here before any column is written or
    // message shown.
    if (!editando(ds))
        return;
    // Must precede the item's writes, which refine it: a new Banco do Brasil row with form "31"
    // gets purpose "20" here and "98" from the item.
    escreve(ds, l.preambulo);
    // Santander: the favoured's bank is read again for every form but credit in account.
    if (l.banco == 33 && campo(ds, "CODIGO_BANCO_MODALIDADE")->AsInteger() == 33 && posicao != 0) {
        // A bank none of the sources gives is left Null.
        if (QVariant banco; BancoPropostoDoFornecedor(ds, banco)) {
            campo(ds, "CODIGO_BANCO_FORNECEDOR")->SetValue(banco);
            // For a Null bank NomeBanco gives an empty text, so code and name are emptied
            // together.
            campo(ds, "BANCO_CREDITO")->SetAsString(NomeBanco(banco));
        }
    }
    if (item) {
        campo(ds, "MODALIDADE_PAGAMENTO")->SetAsString(item->codigo);
        escreve(ds, item->escritas);
        // Runs after the item's writes, which do not touch these columns for this form. Key and
        // type are each tested on their own, and a value already in the row is never replaced by
        // the supplier's.
        if (item->passos & pChavePixFornecedor) {
            if (campo(ds, "CHAVE_PIX")->AsString().isEmpty())
                campo(ds, "CHAVE_PIX")->SetValue(doFornecedor("CHAVE_PIX"));
            if (campo(ds, "TIPO_CHAVE")->AsString().isEmpty())
                campo(ds, "TIPO_CHAVE")->SetValue(doFornecedor("TIPO_CHAVE"));
        }
        if (item->passos & pPaginaPix) {
            // The layout name is needed for 237, which has more than one tab; Itaú is the other
            // list with PIX items.
            const TAbaBanco *aba = AbaDoBanco(l.banco, QStringLiteral("CNAB 240"));
            auto *pc = Controle<TPageControl>(aba->controlePaginas);
            auto *pix = Controle<TTabSheet>(NomePagina(*aba, Pagina::Pix));
            if (pc && pix) {
                // Made visible first, since a hidden page cannot become the current one.
                pix->SetTabVisible(true);
                pc->SetActivePage(pix);
            }
        }
        // Only position 0 of the Santander list has this flag. The message offers no choice: with
        // bank 341 in the row, OK is followed by code 33 and its registry name, while branch and
        // account stay as they are.
        if ((item->passos & pContaSantander) && campo(ds, "CODIGO_BANCO_FORNECEDOR")->AsInteger() != 33) {
            MessageBox(QStringLiteral("Atenção !\n\nÉ necessário que o fornecedor, possua uma conta no Banco Santander para efetuar o pagamento!!"),
                       QStringLiteral(".:: Somente Transferência Bancária ::."), MB_OK | MB_ICONINFORMATION);
            campo(ds, "CODIGO_BANCO_FORNECEDOR")->SetAsInteger(33);
            campo(ds, "BANCO_CREDITO")->SetAsString(NomeBanco(33));
        }
    }
    // Closing writes.
    if ((item && (item->passos & pSemFavorecido)) || (!item && l.semItemSemFavorecido)) {
        // Has to follow the preamble, which gives new Banco Real rows person type "F". The
        // identification number is not cleared here; on a new row PadroesFavorecido does that when
        // its panel is not shown.
        campo(ds, "RAZAO_SOCIAL_FAVORECIDO")->Clear();
        campo(ds, "TIPO_PESSOA_FAVORECIDO")->Clear();
    }
    // Tests the column, not the item, so with nothing chosen the code already in the row decides:
    // "16" keeps the INSS columns, "45" clears them.
    if (l.inssExcetoDarf && campo(ds, "MODALIDADE_PAGAMENTO")->AsString() != QLatin1String("16"))
        escreve(ds, InssLimpo());
    // The credit page gives way to the PIX page for "45" and "47" and comes back for any other
    // form, or for none.
    if (l.banco == 341)
        if (auto *credito = Controle<TTabSheet>(QStringLiteral("TabCreditoCCItau")))
            credito->SetTabVisible(!(item && (item->passos & pPaginaPix)));
    // Only a warning: the chosen form stays. It also appears when no item is chosen and the title
    // has the remark.
    if (l.banco == 33 && !(item && (item->passos & pEletronico))) {
        TDataSet *t = tituloAtual();
        if (t && t->Active() && !t->FieldByName(QStringLiteral("OBSERVACAO_PAGFOR"))->AsString().isEmpty())
            MessageBox(QStringLiteral("Atenção! O Título possui observação Pagamento Eletrônico e a Modalidade selecionada não permite o envio.\nPor Favor verificar."),
                       QStringLiteral("Aviso"), MB_OK | MB_ICONWARNING);
    }
}

// The writes without the page refresh, for rows paid by bank 1; any other row is left untouched.
// Without the combo, position -1 applies just the preamble.
void TF_Titulo_Pagar_Detalhe_Modalidade::SetaFormaLancamentoBB()
{
    TDataSet *ds = MainTable;
    if (!ds || !ds->Active() || campo(ds, "CODIGO_BANCO_MODALIDADE")->AsInteger() != 1)
        return;
    const TListaFormas *l = ListaFormasDoBanco(1);
    auto *combo = Controle<TDBComboBox>(l->combo);
    aplicaForma(*l, combo ? combo->ItemIndex() : -1);
}

// The mapping runs even when the step before it did nothing because the row belongs to another
// bank.
void TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoChange()
{
    SetaFormaLancamentoBB();
    MapeiaModalidadeCNAB();
}

// The common path of the other six lists. `nome` must be a combo name of the table, as the list
// found is used without a test. The mapping comes last because it has to see the new code.
void TF_Titulo_Pagar_Detalhe_Modalidade::escolheNaLista(const QString &nome)
{
    const TListaFormas *l = ListaFormasDoCombo(nome);
    auto *combo = Controle<TDBComboBox>(nome);
    aplicaForma(*l, combo ? combo->ItemIndex() : -1);
    MapeiaModalidadeCNAB();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoRealChange() { escolheNaLista(QStringLiteral("dbFormaLancamentoReal")); }
void TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoUnbChange() { escolheNaLista(QStringLiteral("dbFormaLancamentoUnb")); }
void TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoCtbChange() { escolheNaLista(QStringLiteral("dbFormaLancamentoCtb")); }
void TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoItauChange() { escolheNaLista(QStringLiteral("dbFormaLancamentoItau")); }
void TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoSantanderChange() { escolheNaLista(QStringLiteral("dbFormaLancamentoSantander")); }
void TF_Titulo_Pagar_Detalhe_Modalidade::DBCBFormaLancamentoBradescoChange() { escolheNaLista(QStringLiteral("DBCBFormaLancamentoBradesco")); }

namespace {
// The lookup lists write the code themselves; the description follows the shown text.
void descricaoDaLista(TDataSet *ds, TDBLookupComboBox *l)
{
    if (!l)
        return;
    // Takes the chosen key into the row first, so that the mapping the callers run next sees the
    // new code; the description is written only if the row can be changed.
    l->DataLink.UpdateRecord();
    if (editando(ds))
        campo(ds, "DESCRICAO_MODALIDADE")->SetAsString(l->Text());
}
}  // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::cmbBanrisulModalidadeChange()
{
    descricaoDaLista(MainTable, Controle<TDBLookupComboBox>(QStringLiteral("cmbBanrisulModalidade")));
    MapeiaModalidadeCNAB();
}
void TF_Titulo_Pagar_Detalhe_Modalidade::cmbSafraModalidadeChange()
{
    descricaoDaLista(MainTable, Controle<TDBLookupComboBox>(QStringLiteral("cmbSafraModalidade")));
    MapeiaModalidadeCNAB();
}
void TF_Titulo_Pagar_Detalhe_Modalidade::cmbSofisaModalidadeChange()
{
    descricaoDaLista(MainTable, Controle<TDBLookupComboBox>(QStringLiteral("cmbSofisaModalidade")));
    MapeiaModalidadeCNAB();
}
void TF_Titulo_Pagar_Detalhe_Modalidade::DBLkC_ModalidadeSicoobChange()
{
    descricaoDaLista(MainTable, Controle<TDBLookupComboBox>(QStringLiteral("DBLkC_ModalidadeSicoob")));
    MapeiaModalidadeCNAB();
}

// Ticking the box on a new row gives contributor type "2"; unticking does not take it back, and an
// existing row keeps its type. Outside edit and insert even the mapping is skipped.
void TF_Titulo_Pagar_Detalhe_Modalidade::mudaFgts()
{
    TDataSet *ds = MainTable;
    if (!editando(ds))
        return;
    if (inserindo(ds) && campo(ds, "PAGAMENTO_FGTS")->AsInteger() == 1)
        campo(ds, "TIPO_CONTRIBUINTE")->SetAsString(QStringLiteral("2"));
    MapeiaModalidadeCNAB();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::cxDBCheckBox1PropertiesChange() { mudaFgts(); }
void TF_Titulo_Pagar_Detalhe_Modalidade::ckPagFGTSRealPropertiesChange() { mudaFgts(); }
void TF_Titulo_Pagar_Detalhe_Modalidade::CkBPgtoFGTSSicoobPropertiesChange() { mudaFgts(); }
void TF_Titulo_Pagar_Detalhe_Modalidade::PageControl1Change() { MapeiaModalidadeCNAB(); }

// Lets the PIX controls follow the Banrisul clearing chamber and keeps PIX data out of rows with
// another payment form.
void TF_Titulo_Pagar_Detalhe_Modalidade::rgpBanrisulCamaraCompensacaoClick()
{
    TDataSet *ds = MainTable;
    auto *camara = Controle<TDBRadioGroup>(QStringLiteral("rgpBanrisulCamaraCompensacao"));
    if (!camara)
        return;
    // Index 2 is the third button, PIX.
    const bool pix = camara->ItemIndex() == 2;
    // While the group itself is disabled, the PIX controls keep the state they have; the checks on
    // the payment form below still run.
    if (camara->isEnabled()) {
        for (const char *nome : {"pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix", "ckb_Banrisul_tipo_conta_pix"})
            if (auto *w = Controle(QString::fromLatin1(nome)))
                w->setEnabled(pix);
        if (auto *chave = Controle<TDBEdit>(QStringLiteral("edt_Banrisul_chave_pix"))) {
            HabilitaCampo(chave, pix);
            chave->SetReadOnly(!pix);  // kept by the edit, so that a refresh from the field does not undo it
        }
    }
    // The code counts as PIX transfer when it occurs in "45"; an empty code occurs nowhere.
    const QString forma = campo(ds, "MODALIDADE_PAGAMENTO")->AsString();
    // "45" gives true, "41" and "03" give false.
    const bool transferenciaPix = !forma.isEmpty() && QStringLiteral("45").contains(forma);
    // Key and type go whichever chamber was clicked, as long as the form is not a PIX transfer and
    // the row can be changed.
    if (!transferenciaPix && editando(ds)) {
        campo(ds, "CHAVE_PIX")->Clear();
        campo(ds, "TIPO_CHAVE")->Clear();
    }
    if (pix && !transferenciaPix) {
        MessageBox(QStringLiteral("Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\""),
                   QStringLiteral(".:: Opção Não Disponível ::."), MB_OK | MB_ICONINFORMATION);
        // Ends the event after the message. The group's own click and the clearing above have
        // already run, so their writes remain in the row.
        Abort();
    }
}
