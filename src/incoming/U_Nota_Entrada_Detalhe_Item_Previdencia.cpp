// The item's social-security withholding ("Previdência"): its tax and service types, the principal
// and additional withholdings computed by the server and released for typing, less the
// subcontracted part and the suspension processes picked in their dialog, and the totals.
#include "db/DatabaseError.h"
#include "framework/U_PesquisaGlobal2.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_Processos.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "vcl/Dialogs.h"
#include "vcl/FormBuilder.h"

#include <QBoxLayout>

#include <memory>

namespace {

// Background of a computed withholding while its box lets it be typed; liberaRetencao swaps it
// with the button-face colour.
const QColor clLiberado = StringToColor(QStringLiteral("$00AEFFFF"));

// The entry tax types with social-security withholding allowed for the note's category.
QString tiposImposto(double categoria)
{
    // Starts at FROM and ends inside the WHERE, so each caller puts its own SELECT list in front
    // and may add further AND conditions behind. A null PERMITIR_TODAS_CATEGORIAS counts as 1,
    // which leaves the type open to any category. The category is written with 'f' and no decimals
    // because the default format turns 1234567 into 1.23457e+06.
    return QStringLiteral("  FROM NOVRA_FIS.TIPO_IMPOSTO T\n"
                          " WHERE NVL(T.ENTRADA, 0) = 1 AND NVL(T.REINF_RETENCAO_PREVIDENCIARIA, 0) = 1\n"
                          "   AND (NVL(T.PERMITIR_TODAS_CATEGORIAS, 1) = 1\n"
                          "        OR EXISTS (SELECT 1 FROM NOVRA_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA C\n"
                          "                    WHERE C.TIPO_IMPOSTO = T.TIPO_IMPOSTO AND C.SEQUENCIAL_CATEGORIA_ENTRADA = %1))")
        .arg(QString::number(categoria, 'f', 0));
}

// The Tag decides who opens the edit: with 1, HabilitaPrevidencia makes it white and typable along
// with the withholding tick; with the default 0, its colour and read-only flag are left to other
// methods.
TDBEdit *editDe(TFormBuilder &f, const QString &rotulo, const char *nome, const char *campo, int tag = 0)
{
    TDBEdit *e = f.Campo(rotulo, nome, campo, 80);
    e->Tag = tag;
    return e;
}

TDBCheckBox *caixaDe(TFormBuilder &f, QWidget *pai, const QString &caption, const char *nome, const char *campo)
{
    auto *c = f.Poe(new TDBCheckBox(pai, caption));
    c->setObjectName(QString::fromLatin1(nome));
    c->SetDataField(QString::fromLatin1(campo));
    return c;
}

// Gives a label the look of a link. No click is attached here: HabilitaPrevidencia sets and
// removes the handler.
TLabel *link(TFormBuilder &f, const char *nome)
{
    TLabel *l = f.Rotulo(QStringLiteral("Detalhes"), nome);
    l->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    l->setCursor(Qt::PointingHandCursor);
    l->Tag = 1;
    return l;
}

// The computed withholding typed while its box is ticked.
void liberaRetencao(TDBEdit *e, bool liberado)
{
    // The read-only flag goes together with the enabled state: HabilitaPrevidencia enables the
    // edits of the page again, but leaves the flag of those with Tag 0 alone, so a calculated
    // amount stays closed to typing until its box is ticked.
    e->setEnabled(liberado);
    e->SetReadOnly(!liberado);
    SetColor(e, liberado ? clLiberado : clr::clBtnFace);
    e->setStyleSheet(liberado ? QStringLiteral("color: black;") : QStringLiteral("color: gray;"));
}

}  // namespace

// ---- The page ---------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::montaPrevidencia()
{
    // Low and narrow rows, to fit the tax pages: each row its own grid, so that no row widens
    // another's columns.
    auto *v = new QVBoxLayout(TabPrevidencia);
    v->setContentsMargins(2, 0, 2, 0);
    v->setSpacing(0);
    auto *cima = new QHBoxLayout;
    v->addLayout(cima);
    // The tick has a panel of its own, outside the containers HabilitaPrevidencia goes through, so
    // it can still be clicked while the rest of the page is closed.
    auto *topo = new TPanel(TabPrevidencia);
    TFormBuilder t(topo);
    chkPossuiContribuicao = caixaDe(t, topo, QStringLiteral("Possui Retenção da Contribuição Previdenciária"), "chkPossuiContribuicao",
                                    "PREV_POSSUI_CONTRIBUICAO");
    cima->addWidget(topo);
    pnlTotalPrev = new TPanel(TabPrevidencia);
    pnlTotalPrev->setObjectName(QStringLiteral("pnlTotalPrev"));
    TFormBuilder tt(pnlTotalPrev);
    edtTotalGeralPrevidencia = editDe(tt, QStringLiteral("Total Retenção"), "edtTotalGeralPrevidencia", "PREV_TOTAL_GERAL");
    // Written by TotalizaRetencaoPrevidencia as the sum of the two totals, never typed; with Tag
    // 0, HabilitaPrevidencia does not lift the read-only flag.
    edtTotalGeralPrevidencia->SetReadOnly(true);
    cima->addWidget(pnlTotalPrev);
    cima->addStretch(1);

    // The types and the base share one row but have a panel and a form builder each, so a long
    // description in one does not move the columns of the others.
    pnlPrevClient = new TPanel(TabPrevidencia);
    pnlPrevClient->setObjectName(QStringLiteral("pnlPrevClient"));
    auto *tipos = new QHBoxLayout(pnlPrevClient);
    tipos->setContentsMargins(0, 0, 0, 0);
    auto *imposto = new TPanel(pnlPrevClient), *servico = new TPanel(pnlPrevClient), *base = new TPanel(pnlPrevClient);
    for (TPanel *p : {imposto, servico, base})
        tipos->addWidget(p);
    tipos->addStretch(1);
    TFormBuilder ci(imposto);
    edtTipoImposto = editDe(ci, QStringLiteral("Tipo Imposto"), "edtTipoImposto", "CODIGO_TIPO_IMPOSTO", 1);
    edtTipoImposto->setFixedWidth(50);
    btnTipoImposto = ci.Lupa("btnTipoImposto");
    btnTipoImposto->Tag = 1;
    txtTipoImposto = ci.Texto("txtTipoImposto", "DESCRICAO_TIPO_IMPOSTO");
    TFormBuilder cs(servico);
    edtTipoServico = editDe(cs, QStringLiteral("Tipo Serviço"), "edtTipoServico", "CODIGO_TIPO_SERVICO", 1);
    btnTipoServico = cs.Lupa("btnTipoServico");
    btnTipoServico->Tag = 1;
    txtTipoServico = cs.Texto("txtTipoServico", "DESCRICAO_TIPO_SERVICO");
    TFormBuilder cb(base);
    // The base is typed, but a zero base is filled in by chkPossuiContribuicaoClick when the
    // withholding is ticked.
    edtPrevBaseCalculo = editDe(cb, QStringLiteral("Base Retenção"), "edtPrevBaseCalculo", "PREV_BASE_CALCULO", 1);
    v->addWidget(pnlPrevClient);

    PageControlPrevidencia = new TPageControl(TabPrevidencia);
    PageControlPrevidencia->setObjectName(QStringLiteral("PageControlPrevidencia"));
    TabRetencaoPrincipal = NovaAba(PageControlPrevidencia, QStringLiteral("Retenção Principal"), "TabRetencaoPrincipal");
    TabRetencaoAdicional = NovaAba(PageControlPrevidencia, QStringLiteral("Retenção Adicional"), "TabRetencaoAdicional");
    // Splits a page into two stacked panels and returns them from top to bottom. The controls thus
    // end up below a panel and not directly below the page, which is why HabilitaPrevidencia
    // searches the whole subtree.
    auto linhas = [](TTabSheet *aba) {
        auto *l = new QVBoxLayout(aba);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        auto *a = new TPanel(aba), *b = new TPanel(aba);
        l->addWidget(a);
        l->addWidget(b);
        return std::pair<TPanel *, TPanel *>{a, b};
    };
    const auto principal = linhas(TabRetencaoPrincipal);
    TFormBuilder rp(principal.first);
    // The rates carry no Tag 1: whether they can be typed depends on the tax type, through
    // liberaAliquotasPrevidencia, and not on the withholding tick.
    edtPrincipalAliq = editDe(rp, QStringLiteral("Alíquota"), "edtPrincipalAliq", "PREV_ALIQUOTA");
    edtPrincipalRetApurada = editDe(rp, QStringLiteral("Retenção Apurada (+)"), "edtPrincipalRetApurada", "PREV_RETENCAO_PRINCIPAL");
    // The box has no caption and belongs to the amount before it: unticked, the server's figure is
    // written there; ticked, the amount typed by the user is kept.
    chkLiberaRetencaoPrincipal = caixaDe(rp, principal.first, QString(), "chkLiberaRetencaoPrincipal", "LIBERA_RETENCAO_PRINCIPAL");
    edtPrincipalSub = editDe(rp, QStringLiteral("Ret. Subcontratados (-)"), "edtPrincipalSub", "PREV_RETENCAO_SUBCONTRATADO", 1);
    TFormBuilder rp2(principal.second);
    edtPrincipalRetido = editDe(rp2, QStringLiteral("Não Retidos por Processos (-)"), "edtPrincipalRetido", "PREV_VALOR_PROCESSO_PRINCIPAL");
    // The amount comes from the processes dialog, opened by the link beside it, so it is not typed
    // here.
    edtPrincipalRetido->SetReadOnly(true);
    lblPrevProcessoPrincipal = link(rp2, "lblPrevProcessoPrincipal");
    edtPrincipalTotal = editDe(rp2, QStringLiteral("TOTAL   = "), "edtPrincipalTotal", "PREV_TOTAL_PRINCIPAL");
    edtPrincipalTotal->SetReadOnly(true);

    const auto adicional = linhas(TabRetencaoAdicional);
    TFormBuilder ra(adicional.first);
    // Each group of years has a typed base followed by its rate without a caption; the server
    // turns the three pairs into a single additional withholding.
    edt15Anos = editDe(ra, QStringLiteral("15 anos"), "edt15Anos", "PREV_BASE_15_ANOS", 1);
    edtAliq15Anos = editDe(ra, QString(), "edtAliq15Anos", "PREV_ALIQUOTA_15_ANOS");
    edt20anos = editDe(ra, QStringLiteral("20 anos"), "edt20anos", "PREV_BASE_20_ANOS", 1);
    edtAliq20Anos = editDe(ra, QString(), "edtAliq20Anos", "PREV_ALIQUOTA_20_ANOS");
    edt25Anos = editDe(ra, QStringLiteral("25 anos"), "edt25Anos", "PREV_BASE_25_ANOS", 1);
    edtAliq25Anos = editDe(ra, QString(), "edtAliq25Anos", "PREV_ALIQUOTA_25_ANOS");
    for (TDBEdit *e : {edt15Anos, edtAliq15Anos, edt20anos, edtAliq20Anos, edt25Anos, edtAliq25Anos})
        e->setFixedWidth(60);
    TFormBuilder ra2(adicional.second);
    edtAdicionalApurada = editDe(ra2, QStringLiteral("Apurada (+)"), "edtAdicionalApurada", "PREV_RETENCAO_ADICIONAL");
    chkLiberaRetencaoAdicional = caixaDe(ra2, adicional.second, QString(), "chkLiberaRetencaoAdicional", "LIBERA_RETENCAO_ADICIONAL");
    edtValorProcessoAdicional = editDe(ra2, QStringLiteral("Não Retido por Processo (-)"), "edtValorProcessoAdicional", "PREV_VALOR_PROCESSO_ADICIONAL");
    edtValorProcessoAdicional->SetReadOnly(true);
    lblPrevProcessoAdicional = link(ra2, "lblPrevProcessoAdicional");
    edtAdicionalTotal = editDe(ra2, QStringLiteral("TOTAL    ="), "edtAdicionalTotal", "PREV_TOTAL_ADICIONAL");
    edtAdicionalTotal->SetReadOnly(true);
    v->addWidget(PageControlPrevidencia, 1);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::ligaPrevidencia()
{
    // Leaving a code's edit looks the code up, and F3 inside it opens the search of the button
    // beside it.
    edtTipoImposto->OnExit = [this](QObject *s) { edtTipoImpostoExit(s); };
    edtTipoImposto->OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { edtTipoImpostoKeyDown(s, k, m); };
    edtTipoServico->OnExit = [this](QObject *s) { edtTipoServicoExit(s); };
    edtTipoServico->OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { edtTipoServicoKeyDown(s, k, m); };
    // These edits ask the server for the amounts again. The subcontracted part is not one of the
    // procedure's parameters, but it belongs here because the calculation ends by redoing the
    // totals, where it is deducted.
    for (TDBEdit *e : {edtPrincipalSub, edtPrevBaseCalculo, edt15Anos, edt20anos, edt25Anos})
        e->OnExit = [this](QObject *s) { edtPrevBaseCalculoExit(s); };
    for (TDBEdit *e : {edtPrincipalAliq, edtAliq15Anos, edtAliq20Anos, edtAliq25Anos})
        e->OnExit = [this](QObject *s) { edtPrincipalAliqExit(s); };
    // A computed amount typed by hand changes no input of the calculation, so leaving it redoes
    // only the totals.
    edtPrincipalRetApurada->OnExit = [this](QObject *s) { edtPrincipalRetApuradaExit(s); };
    edtAdicionalApurada->OnExit = [this](QObject *s) { edtAdicionalApuradaExit(s); };
    chkLiberaRetencaoPrincipal->OnClick = [this](QObject *s) { chkLiberaRetencaoPrincipalClick(s); };
    chkLiberaRetencaoAdicional->OnClick = [this](QObject *s) { chkLiberaRetencaoAdicionalClick(s); };
    // The lock of the rates follows the item on screen, so it is set again whenever this page
    // comes to the front.
    QObject::connect(PageControl4, &QTabWidget::currentChanged, this, [this](int) {
        if (PageControl4->ActivePage() == TabPrevidencia)
            tbPrevidenciaShow(TabPrevidencia);
    });
    // The page starts closed; chkPossuiContribuicaoClick opens it for an item with the
    // withholding.
    HabilitaPrevidencia(false);
}

// ---- The tick and the controls it opens -------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::HabilitaPrevidencia(bool on)
{
    // The lookups and the process links answer only while the item has the withholding.
    btnTipoImposto->OnClick = on ? TNotifyEvent([this](QObject *s) { btnTipoImpostoClick(s); }) : TNotifyEvent();
    btnTipoServico->OnClick = on ? TNotifyEvent([this](QObject *s) { btnTipoServicoClick(s); }) : TNotifyEvent();
    lblPrevProcessoPrincipal->OnClick = on ? TNotifyEvent([this](QObject *s) { lblPrevProcessoPrincipalClick(s); }) : TNotifyEvent();
    lblPrevProcessoAdicional->OnClick = on ? TNotifyEvent([this](QObject *s) { lblPrevProcessoAdicionalClick(s); }) : TNotifyEvent();
    // The four containers hold everything that depends on the tick. The search goes through all
    // levels below them, not just the direct children.
    for (QWidget *pai : {static_cast<QWidget *>(pnlPrevClient), static_cast<QWidget *>(pnlTotalPrev), static_cast<QWidget *>(TabRetencaoPrincipal),
                         static_cast<QWidget *>(TabRetencaoAdicional)}) {
        // The rows' own panels only lay the controls out: their controls count as the page's.
        for (QWidget *w : pai->findChildren<QWidget *>()) {
            // The class is compared by its exact name, so panels and check boxes are passed over.
            // The two release boxes are enabled separately, in chkPossuiContribuicaoClick.
            const QByteArray classe = w->metaObject()->className();
            if (classe != "TLabel" && classe != "TSpeedButton" && classe != "TDBEdit")
                continue;
            w->setEnabled(on);
            auto *e = qobject_cast<TDBEdit *>(w);
            // Only the edits marked with Tag 1 change colour and become typable; totals, rates and
            // computed amounts are enabled but keep the read-only flag they had.
            if (e && e->Tag == 1) {
                SetColor(e, on ? clr::clWhite : clr::clBtnFace);
                e->SetReadOnly(!on);
            }
        }
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::chkPossuiContribuicaoClick(QObject *)
{
    // Outside edit the click changes nothing, neither the item nor the controls.
    if (!editando())
        return;
    // The note counts as closed when its SITUACAO begins with F, in either case. The method then
    // leaves before touching the controls or the base. While m_abrindo is set the box is not
    // turned back, so it keeps the state it was given.
    if (valorNota("SITUACAO").toString().left(1).toUpper() == QLatin1String("F")) {
        // A closed note keeps its withholding: a click is given back.
        if (!m_abrindo)
            chkPossuiContribuicao->SetChecked(!chkPossuiContribuicao->isChecked());
        return;
    }
    const bool ticado = chkPossuiContribuicao->isChecked();
    HabilitaPrevidencia(ticado);
    // A base is suggested only where there is none, so one already typed survives unticking and
    // ticking again. With goods of 1000, accessory expenses of 50 and a discount of 30, the base
    // becomes 1020, or 1050 when cbNaoConsideraDesconto is ticked.
    if (ticado && valor("PREV_BASE_CALCULO") == 0) {
        double base = valor("VALOR_MERCADORIA") + valor("DESPESAS_ACESSORIAS");
        if (!cbNaoConsideraDesconto->isChecked())
            base -= valor("DESCONTO_NOTA");
        escreveItem("PREV_BASE_CALCULO", base);
    }
    // HabilitaPrevidencia skips check boxes, so the two that release the amounts follow the tick
    // here.
    chkLiberaRetencaoPrincipal->setEnabled(ticado);
    chkLiberaRetencaoAdicional->setEnabled(ticado);
}

// ---- Tax and service types --------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::btnTipoImpostoClick(QObject *)
{
    // The list is built on the same condition as the check in edtTipoImpostoExit, so a type
    // offered here for the note's category is also accepted there.
    const QVariant v = F_PesquisaGlobal2->Open(QStringLiteral("SELECT /*PRG #1757*/ T.TIPO_IMPOSTO \"Código\", T.DESCRICAO \"Nome\"\n")
                                                   + tiposImposto(valorNota("SEQUENCIAL_CATEGORIA_ENTRADA").toDouble()),
                                               1, 2, 1, pgWordSearch);
    // A null answer means nothing was picked: the item keeps its code and is not put in edit.
    if (v.isNull() || !MainTableItem)
        return;
    // A field can only be written while its dataset is in edit or insert, so a browsed item is put
    // in edit first.
    if (!editando())
        MainTableItem->Edit();
    campo("CODIGO_TIPO_IMPOSTO")->SetValue(v);
    // Setting the field by code does not leave the edit, so the exit handler is called directly.
    // The picked code then goes through the same lookup, rates and calculation as a typed one.
    edtTipoImpostoExit(btnTipoImposto);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::edtTipoImpostoKeyDown(QObject *, int &key, Qt::KeyboardModifiers)
{
    // F3 works only while the button itself would: enabled and with its handler attached. Setting
    // the key to 0 marks it as handled, so nothing else reacts to it.
    if (key == VK_F3 && btnTipoImposto->isEnabled() && btnTipoImposto->OnClick) {
        key = 0;
        btnTipoImposto->Click();
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::edtTipoServicoKeyDown(QObject *, int &key, Qt::KeyboardModifiers)
{
    // Same rule as for the tax type: no search by keyboard while the withholding is off.
    if (key == VK_F3 && btnTipoServico->isEnabled() && btnTipoServico->OnClick) {
        key = 0;
        btnTipoServico->Click();
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::edtTipoImpostoExit(QObject *)
{
    if (!editando())
        return;
    // Clearing the code clears only its description; the rates and amounts already in the item
    // stay as they are.
    if (campo("CODIGO_TIPO_IMPOSTO")->AsString().trimmed().isEmpty()) {
        escreveItem("DESCRICAO_TIPO_IMPOSTO", QVariant());
        return;
    }
    // The code is tested together with the category condition, so a type that exists but is not
    // allowed for the note's category is reported as not found.
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1757*/ T.DESCRICAO, T.REINF_ALIQUOTA_PRINCIPAL, T.REINF_ALIQUOTA_CPRB, T.REINF_ALIQUOTA_15_ANOS,\n"
                                         "       T.REINF_ALIQUOTA_20_ANOS, T.REINF_ALIQUOTA_25_ANOS, NVL(T.PERMITIR_ALIQUOTAS_DIVERSAS, 0) PERMITIR_ALIQUOTAS_DIVERSAS\n")
                          + tiposImposto(valorNota("SEQUENCIAL_CATEGORIA_ENTRADA").toDouble()) + QStringLiteral("\n   AND T.TIPO_IMPOSTO = :CODIGO"));
    q->ParamByName(QStringLiteral("CODIGO"))->SetValue(campo("CODIGO_TIPO_IMPOSTO")->Value());
    q->Open();
    // The wrong code stays in the field for the user to correct, with the focus back on it. The
    // rates are not touched, and no calculation is made.
    if (q->IsEmpty()) {
        escreveItem("DESCRICAO_TIPO_IMPOSTO", QVariant());
        MessageBox(QStringLiteral("Código tipo imposto informado não foi encontrado.") + QLatin1Char('\r') + QStringLiteral(" Verifique o cadastro de Tipo Imposto!"),
                   QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
        FocaControle(edtTipoImposto);
        return;
    }
    // Reads from the open query by reference, so it is valid only inside this method, while q
    // lives.
    auto t = [&q](const char *c) { return q->FieldByName(QString::fromLatin1(c))->Value(); };
    escreveItem("DESCRICAO_TIPO_IMPOSTO", t("DESCRICAO"));
    // The principal rate depends on the supplier: with PREVIDENCIA_SOBRE_RECEITA_BRU equal to 1
    // the CPRB rate of the tax type is used, otherwise the principal one. A null flag converts to
    // 0 and so takes the principal rate.
    const QVariant receitaBruta = BuscaValor(QStringLiteral("NOVRA_MAT.FORNECEDOR"), QStringLiteral("PREVIDENCIA_SOBRE_RECEITA_BRU"),
                                             QStringLiteral("CODIGO_FORNECEDOR"), QString(), valorNota("CODIGO_FORNECEDOR"));
    escreveItem("PREV_ALIQUOTA", receitaBruta.toInt() == 1 ? t("REINF_ALIQUOTA_CPRB") : t("REINF_ALIQUOTA_PRINCIPAL"));
    escreveItem("PREV_ALIQUOTA_15_ANOS", t("REINF_ALIQUOTA_15_ANOS"));
    escreveItem("PREV_ALIQUOTA_20_ANOS", t("REINF_ALIQUOTA_20_ANOS"));
    escreveItem("PREV_ALIQUOTA_25_ANOS", t("REINF_ALIQUOTA_25_ANOS"));
    // Only null fields are filled, so amounts already entered are kept.
    for (const char *c : {"PREV_BASE_CALCULO", "PREV_RETENCAO_SUBCONTRATADO", "PREV_BASE_15_ANOS", "PREV_BASE_20_ANOS", "PREV_BASE_25_ANOS",
                          "PREV_RETENCAO_ADICIONAL"})
        if (campo(c)->IsNull())
            campo(c)->SetValue(0);  // stored as 0, not left empty
    // The permission is copied into the item because the query that brought it ends here;
    // tbPrevidenciaShow reads it from there later. The column is looked up without demanding it,
    // so an item query that lacks it still works.
    if (TField *diversas = MainTableItem->FindField(QStringLiteral("PERMITIR_ALIQUOTAS_DIVERSAS")))
        diversas->SetValue(t("PERMITIR_ALIQUOTAS_DIVERSAS"));
    // Comes after the rates are written, because the calculation reads them back from the item and
    // not from the query.
    CalculaRetencaoPrevidencia();
    liberaAliquotasPrevidencia(t("PERMITIR_ALIQUOTAS_DIVERSAS").toInt() != 0);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::liberaAliquotasPrevidencia(bool diversas)
{
    // The rates come from the tax type and can be overtyped only when that type permits different
    // ones.
    for (TDBEdit *e : {edtPrincipalAliq, edtAliq15Anos, edtAliq20Anos, edtAliq25Anos}) {
        e->SetReadOnly(!diversas);
        SetColor(e, diversas ? clr::clWindow : clr::clBtnFace);
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::tbPrevidenciaShow(QObject *)
{
    // With no open item, no such column or a null flag, the rates are locked.
    TField *f = MainTableItem && MainTableItem->Active() ? MainTableItem->FindField(QStringLiteral("PERMITIR_ALIQUOTAS_DIVERSAS")) : nullptr;
    liberaAliquotasPrevidencia(f && f->AsInteger() != 0);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::btnTipoServicoClick(QObject *)
{
    // Unlike the tax types, the service types are not limited by the note's category.
    const QVariant v = F_PesquisaGlobal2->Open(QStringLiteral("SELECT /*PRG #1757*/ S.CODIGO \"Código\", S.DESCRICAO \"Descrição\"\n"
                                                              "  FROM NOVRA_FIS.V_REINF_CLASSIFICACAO_SERVICOS S"),
                                               1, 2, 1, pgWordSearch);
    if (v.isNull() || !MainTableItem)
        return;
    if (!editando())
        MainTableItem->Edit();
    campo("CODIGO_TIPO_SERVICO")->SetValue(v);
    // As with the tax type, the exit handler fills in the description of the picked code.
    edtTipoServicoExit(btnTipoServico);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::edtTipoServicoExit(QObject *)
{
    if (!editando())
        return;
    // A service type brings only a description; it has no rate, so nothing is recalculated in this
    // method.
    if (campo("CODIGO_TIPO_SERVICO")->AsString().trimmed().isEmpty()) {
        escreveItem("DESCRICAO_TIPO_SERVICO", QVariant());
        return;
    }
    const QVariant d = BuscaValor(QStringLiteral("NOVRA_FIS.V_REINF_CLASSIFICACAO_SERVICOS"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO"), QString(),
                                  campo("CODIGO_TIPO_SERVICO")->Value());
    // A missing row and a row without a description are treated alike: the description is cleared,
    // the user is warned and the focus returns to the code, which stays in the field.
    if (d.isNull() || d.toString().isEmpty()) {
        escreveItem("DESCRICAO_TIPO_SERVICO", QVariant());
        MessageBox(QStringLiteral("Código tipo serviço informado não foi encontrado."), QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
        FocaControle(edtTipoServico);
        return;
    }
    escreveItem("DESCRICAO_TIPO_SERVICO", d);
}

// ---- The withholdings -------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::CalculaRetencaoPrevidencia()
{
    // Without an open item there are no bases or rates to send.
    if (!MainTableItem || !MainTableItem->Active())
        return;
    // The arithmetic is done by the database package. It takes four base and rate pairs, the
    // principal one and those of 15, 20 and 25 years, and gives back one principal and one
    // additional amount.
    auto sp = NovaConsulta(QStringLiteral("BEGIN /*PRG #1757*/ NOVRA_MAT.PKG_ITEM_ENTRADA.CALCULAR_IMPOSTOS_PREVIDENCIA(:p_prev_base_calculo, :p_prev_aliquota,\n"
                                          "  :p_prev_base_15_anos, :p_prev_aliquota_15_anos, :p_prev_base_20_anos, :p_prev_aliquota_20_anos,\n"
                                          "  :p_prev_base_25_anos, :p_prev_aliquota_25_anos, :p_valor_principal, :p_valor_adicional); END;"));
    // Pairs each parameter with the item field that feeds it; a new input needs an entry here as
    // well as its name in the block above.
    const std::pair<const char *, const char *> entradas[] = {
        {"p_prev_base_calculo", "PREV_BASE_CALCULO"},         {"p_prev_aliquota", "PREV_ALIQUOTA"},
        {"p_prev_base_15_anos", "PREV_BASE_15_ANOS"},         {"p_prev_aliquota_15_anos", "PREV_ALIQUOTA_15_ANOS"},
        {"p_prev_base_20_anos", "PREV_BASE_20_ANOS"},         {"p_prev_aliquota_20_anos", "PREV_ALIQUOTA_20_ANOS"},
        {"p_prev_base_25_anos", "PREV_BASE_25_ANOS"},         {"p_prev_aliquota_25_anos", "PREV_ALIQUOTA_25_ANOS"},
    };
    for (const auto &e : entradas)
        sp->ParamByName(QString::fromLatin1(e.first))->SetAsFloat(valor(e.second));
    TParam *principal = sp->ParamByName(QStringLiteral("p_valor_principal"));
    TParam *adicional = sp->ParamByName(QStringLiteral("p_valor_adicional"));
    // The two results must be declared as output before the block runs, or their values could not
    // be read afterwards. They also go in as 0.
    for (TParam *p : {principal, adicional}) {
        p->ParamType = TParamType::ptInputOutput;
        p->SetAsFloat(0);
    }
    sp->ExecSQL();
    // Outside edit the results are dropped, since the item cannot be written.
    if (!editando())
        return;
    // A released amount is not overwritten. If the server finds 110 and the user typed 100 with
    // the box ticked, 100 stays and goes into the totals. The two boxes work independently.
    if (!chkLiberaRetencaoPrincipal->isChecked())
        escreveItem("PREV_RETENCAO_PRINCIPAL", principal->AsFloat());
    if (!chkLiberaRetencaoAdicional->isChecked())
        escreveItem("PREV_RETENCAO_ADICIONAL", adicional->AsFloat());
    // Runs even when both amounts are released, because the caller may have changed only a
    // deduction, such as the subcontracted part or the processes.
    TotalizaRetencaoPrevidencia();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::TotalizaRetencaoPrevidencia()
{
    if (!editando())
        return;
    // Each total is the withholding less its deductions; only the principal one has a
    // subcontracted part. With 110 withheld, 20 subcontracted and 30 in processes the principal
    // total is 60; with 40 additional and 10 in processes the other is 30, and the grand total 90.
    // Deductions larger than the withholding give a negative total.
    const double principal = valor("PREV_RETENCAO_PRINCIPAL") - valor("PREV_RETENCAO_SUBCONTRATADO") - valor("PREV_VALOR_PROCESSO_PRINCIPAL");
    const double adicional = valor("PREV_RETENCAO_ADICIONAL") - valor("PREV_VALOR_PROCESSO_ADICIONAL");
    escreveItem("PREV_TOTAL_PRINCIPAL", principal);
    escreveItem("PREV_TOTAL_ADICIONAL", adicional);
    escreveItem("PREV_TOTAL_GERAL", principal + adicional);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::edtPrevBaseCalculoExit(QObject *) { CalculaRetencaoPrevidencia(); }
void TF_Nota_Entrada_Detalhe_Item_Novo::edtPrincipalAliqExit(QObject *) { CalculaRetencaoPrevidencia(); }
void TF_Nota_Entrada_Detalhe_Item_Novo::edtPrincipalRetApuradaExit(QObject *) { TotalizaRetencaoPrevidencia(); }
void TF_Nota_Entrada_Detalhe_Item_Novo::edtAdicionalApuradaExit(QObject *) { TotalizaRetencaoPrevidencia(); }

void TF_Nota_Entrada_Detalhe_Item_Novo::chkLiberaRetencaoPrincipalClick(QObject *)
{
    // Ticking opens the amount for typing and leaves the current figure as the starting point.
    // Unticking asks the server again, and its figure replaces the typed one.
    liberaRetencao(edtPrincipalRetApurada, chkLiberaRetencaoPrincipal->isChecked());
    if (!chkLiberaRetencaoPrincipal->isChecked() && MainTableItem)
        CalculaRetencaoPrevidencia();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::chkLiberaRetencaoAdicionalClick(QObject *)
{
    // The recalculation after unticking covers both withholdings, but a principal amount that is
    // still released keeps its typed value.
    liberaRetencao(edtAdicionalApurada, chkLiberaRetencaoAdicional->isChecked());
    if (!chkLiberaRetencaoAdicional->isChecked() && MainTableItem)
        CalculaRetencaoPrevidencia();
}

// ---- The suspension processes -----------------------------------------------------------------

QString TF_Nota_Entrada_Detalhe_Item_Novo::TipoProcessoRetencao(int tipo) { return tipo == 0 ? QStringLiteral("P") : QStringLiteral("A"); }

// Common path of both links: save the item, let the user edit its processes of one withholding,
// store their sum in campoValor and redo the amounts. The order matters, since the dialog needs
// the key of a stored item and the sum needs the item back in edit.
void TF_Nota_Entrada_Detalhe_Item_Novo::AbreProcessosRetencao(int tipo, const char *campoValor, double empresa, double item)
{
    // The callers read this key before the save, when a new item may not have one yet; it is read
    // again further down.
    Q_UNUSED(item);
    TQuery *i = MainTableItem;
    // The processes refer to a stored item: it is saved first, without the detail's own
    // before-post checks, and is back in edit however the save ends; a failed save opens nothing.
    {
        TDataSetNotifyEvent antes = i->BeforePost;
        i->BeforePost = nullptr;
        // Puts things back in its destructor, so the handler and the edit state return even when
        // the save leaves by an exception. The exception then goes on past this method, before the
        // dialog is created.
        struct Devolve {
            TQuery *i;
            TDataSetNotifyEvent antes;
            ~Devolve()
            {
                i->BeforePost = antes;
                // Edit is called only on an open dataset that has left edit or insert; if the save
                // failed while still in one of them, the pending changes are left in place.
                if (i->Active() && i->State() != TDataSetState::dsEdit && i->State() != TDataSetState::dsInsert)
                    i->Edit();
            }
        } devolve{i, antes};
        // With the handler removed, posting no longer runs it, so this preparation is called
        // explicitly before the save and inside the guarded block.
        F_Nota_Entrada_Detalhe_Novo->BeforePostItemEntrada();
        salva();
    }
    // The save gave the item its key when it was new.
    const double sequencial = campo("SEQUENCIAL_ITEM_ENTRADA")->AsFloat();
    // The dialog has no parent and belongs to this pointer. It has to outlive ShowModal because
    // the sum is read from its dataset afterwards. Type 0 is passed on as P and any other as A.
    std::unique_ptr<TF_Nota_Entrada_Detalhe_Item_Processos> dialogo(
        CreateForm<TF_Nota_Entrada_Detalhe_Item_Processos>(nullptr, sequencial, TipoProcessoRetencao(tipo), empresa));
    dialogo->ShowModal();
    // The sum replaces the previous value and is not added to it, so opening the dialog twice
    // deducts nothing twice. Rows of 100 and 50 store 150, and no rows store 0. It is stored
    // however the dialog was closed, because the rows are already applied one by one.
    escreveItem(campoValor, dialogo->valorTotalDosProcessos());
    // The new deduction reaches the totals through the end of this calculation.
    CalculaRetencaoPrevidencia();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::lblPrevProcessoPrincipalClick(QObject *)
{
    // The type and the field must match: 0 lists the principal processes and feeds the principal
    // deduction.
    AbreProcessosRetencao(0, "PREV_VALOR_PROCESSO_PRINCIPAL", valorNota("CODIGO_EMPRESA").toDouble(), valor("SEQUENCIAL_ITEM_ENTRADA"));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::lblPrevProcessoAdicionalClick(QObject *)
{
    // Type 1 lists the additional processes, and their sum goes to the additional deduction only.
    AbreProcessosRetencao(1, "PREV_VALOR_PROCESSO_ADICIONAL", valorNota("CODIGO_EMPRESA").toDouble(), valor("SEQUENCIAL_ITEM_ENTRADA"));
}
