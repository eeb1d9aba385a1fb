#include "finance/receipts/U_Recebimento_Titulo_Conversao_Dialogo.h"

#include "finance/receipts/U_Recebimento_Titulo.h"

#include "db/DatabaseError.h"
#include "framework/BarraFerramentas.h"
#include "framework/UnidadeTrabalho.h"
#include "module/DataModule_Library.h"
#include "module/U_NOVRA.h"
#include "sys/FormatSettings.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace recebimento;

namespace {

template <class W>
W *nomeado(W *w, const char *nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

double valorDe(const QString &texto)
{
    double v = 0;
    QString t = texto.trimmed();
    t.remove(QLatin1Char('.'));
    if (!sys::strToFloat(t, v))
        v = 0;
    return v;
}

QString valorTexto(double v) { return FormatFloat(QStringLiteral("0.00"), v); }

QString nomeDe(const QString &sql, const QVariant &v)
{
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return QString();
    auto q = consulta(sql, {{QStringLiteral("V"), v}});
    q->Open();
    return q->Fields(0)->AsString();
}

}  // namespace

TF_Recebimento_Titulo_Conversao::TF_Recebimento_Titulo_Conversao(QWidget *owner, TF_Recebimento_Titulo *tela) : TFilter(owner), m_tela(tela)
{
    setObjectName(QStringLiteral("F_Recebimento_Titulo_Conversao"));
    SetCaption(QStringLiteral("Detalhes Recebimento"));
    auto *v = new QVBoxLayout(Panel_Client);
    Label_Cliente = nomeado(new TLabel(Panel_Client), "Label_Cliente");
    v->addWidget(Label_Cliente);
    v->addWidget(new TLabel(Panel_Client, QStringLiteral("Origem")));
    Q_Origem = NovaQuery(this, QStringLiteral("Q_Origem"),
                         QStringLiteral("SELECT /*PRG# 8003*/ W.SEQUENCIAL_TITULO_RECEBER, T.CODIGO_EMPRESA, T.CODIGO_CLIENTE, E.CODIGO_ESPECIE, T.NUMERO_TITULO,\n"
                                        "       T.DATA_VENCIMENTO, W.VALOR_BRUTO, W.DATA\n"
                                        "  FROM NOVRA_FIN.WORK_RECEBIMENTO W\n"
                                        "  JOIN NOVRA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = W.SEQUENCIAL_TITULO_RECEBER\n"
                                        "  LEFT JOIN NOVRA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
                                        " ORDER BY W.SEQUENCIAL_TITULO_RECEBER"));
    Q_Origem->AfterOpen = [](TDataSet *d) {
        if (TField *f = static_cast<TQuery *>(d)->FindField(QStringLiteral("VALOR_BRUTO")))
            f->DisplayFormat = QStringLiteral(",0.00");
    };
    DS_Origem = new TDataSource(this);
    DS_Origem->SetDataSet(Q_Origem);
    DBGrid1 = nomeado(new TDBGrid(Panel_Client), "DBGrid1");
    DBGrid1->SetDataSource(DS_Origem);
    DBGrid1->SetReadOnly(true);
    DBGrid1->AddColumn(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa"), 60);
    DBGrid1->AddColumn(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), QStringLiteral("Chave"), 70);
    DBGrid1->AddColumn(QStringLiteral("CODIGO_ESPECIE"), QStringLiteral("Espécie"), 60);
    DBGrid1->AddColumn(QStringLiteral("NUMERO_TITULO"), QStringLiteral("Número Titulo"), 100);
    DBGrid1->AddColumn(QStringLiteral("DATA_VENCIMENTO"), QStringLiteral("Vencimento"), 90);
    DBGrid1->AddColumn(QStringLiteral("VALOR_BRUTO"), QStringLiteral("Valor"), 90);
    DBGrid1->setMinimumSize(520, 110);
    v->addWidget(DBGrid1, 1);
    auto *l1 = new QHBoxLayout();
    v->addLayout(l1);
    b_exclui_origem = nomeado(new TSpeedButton(Panel_Client, QStringLiteral("E&xclui")), "b_exclui_origem");
    Label_Total = nomeado(new TLabel(Panel_Client), "Label_Total");
    l1->addWidget(b_exclui_origem);
    l1->addStretch(1);
    l1->addWidget(new TLabel(Panel_Client, QStringLiteral("Total")));
    l1->addWidget(Label_Total);
    v->addWidget(new TLabel(Panel_Client, QStringLiteral("Destino")));
    Q_Titulo_Destino = NovaQuery(this, QStringLiteral("Q_Titulo_Destino"), QString());
    Q_Titulo_Destino->AfterOpen = [](TDataSet *d) {
        if (TField *f = static_cast<TQuery *>(d)->FindField(QStringLiteral("VALOR")))
            f->DisplayFormat = QStringLiteral(",0.00");
    };
    DS_Titulo_Destino = new TDataSource(this);
    DS_Titulo_Destino->SetDataSet(Q_Titulo_Destino);
    DBGrid2 = nomeado(new TDBGrid(Panel_Client), "DBGrid2");
    DBGrid2->SetDataSource(DS_Titulo_Destino);
    DBGrid2->SetReadOnly(true);
    DBGrid2->AddColumn(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa"), 60);
    DBGrid2->AddColumn(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), QStringLiteral("Chave"), 70);
    DBGrid2->AddColumn(QStringLiteral("CODIGO_ESPECIE"), QStringLiteral("Espécie"), 60);
    DBGrid2->AddColumn(QStringLiteral("NUMERO_TITULO"), QStringLiteral("Número Título"), 100);
    DBGrid2->AddColumn(QStringLiteral("DATA_VENCIMENTO"), QStringLiteral("Vencimento"), 90);
    DBGrid2->AddColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 90);
    DBGrid2->setMinimumSize(520, 110);
    v->addWidget(DBGrid2, 1);
    auto *l2 = new QHBoxLayout();
    v->addLayout(l2);
    b_adiciona = nomeado(new TSpeedButton(Panel_Client, QStringLiteral("&Adiciona")), "b_adiciona");
    b_modifica = nomeado(new TSpeedButton(Panel_Client, QStringLiteral("&Modifica")), "b_modifica");
    b_exclui = nomeado(new TSpeedButton(Panel_Client, QStringLiteral("&Exclui")), "b_exclui");
    b_imprime = nomeado(new TSpeedButton(Panel_Client, QStringLiteral("Im&prime")), "b_imprime");
    lbTotalTitulo = nomeado(new TLabel(Panel_Client, QStringLiteral("0,00")), "lbTotalTitulo");
    for (QWidget *w : std::initializer_list<QWidget *>{b_adiciona, b_modifica, b_exclui, b_imprime})
        l2->addWidget(w);
    l2->addStretch(1);
    l2->addWidget(new TLabel(Panel_Client, QStringLiteral("Total Títulos")));
    l2->addWidget(lbTotalTitulo);

    auto *menu = new TPopupMenu(this);
    menu->Add(QStringLiteral("&Adiciona"), QStringLiteral("Ins"))->OnClick = [this](QObject *) { b_adicionaClick(); };
    menu->Add(QStringLiteral("&Modifica"), QStringLiteral("Return"))->OnClick = [this](QObject *) {
        if (DBGrid2->hasFocus())
            b_modificaClick();
    };
    menu->Add(QStringLiteral("&Exclui"), QStringLiteral("Ctrl+Del"))->OnClick = [this](QObject *) {
        if (DBGrid1->hasFocus())
            b_exclui_origemClick();
        else
            b_excluiClick();
    };
    b_exclui_origem->OnClick = [this](QObject *) { b_exclui_origemClick(); };
    b_adiciona->OnClick = [this](QObject *) { b_adicionaClick(); };
    b_modifica->OnClick = [this](QObject *) { b_modificaClick(); };
    DBGrid2->OnDblClick = [this](QObject *) { b_modificaClick(); };
    b_exclui->OnClick = [this](QObject *) { b_excluiClick(); };
    b_imprime->OnClick = [this](QObject *) { b_imprimeClick(); };
    Detalhe = new TF_Recebimento_Titulo_Conversao_Detalhe(this);
}

TF_Recebimento_Titulo_Conversao::~TF_Recebimento_Titulo_Conversao() = default;

QVariant TF_Recebimento_Titulo_Conversao::origemAtual() const
{
    if (!Q_Origem->Active() || Q_Origem->IsEmpty())
        return QVariant();
    return Q_Origem->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->Value();
}

double TF_Recebimento_Titulo_Conversao::totalDestinos() const
{
    double total = 0;
    for (const QVariant &d : destinos)
        total += leTituloDestino(d).valor;
    return total;
}

void TF_Recebimento_Titulo_Conversao::abreOrigens()
{
    Q_Origem->Close();
    Q_Origem->Open();
    Label_Total->SetCaption(FormatFloat(QStringLiteral(",0.00"), totalOrigem()));
}

void TF_Recebimento_Titulo_Conversao::abreDestinos()
{
    QList<qint64> chaves;
    for (const QVariant &d : destinos)
        chaves << qint64(d.toDouble());
    Q_Titulo_Destino->Close();
    Q_Titulo_Destino->SQL.SetText(QStringLiteral("SELECT /*PRG# 8003*/ T.*, E.CODIGO_ESPECIE FROM NOVRA_FIN.TITULO_RECEBER T\n"
                                                 "  LEFT JOIN NOVRA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
                                                 " WHERE T.SEQUENCIAL_TITULO_RECEBER IN (%1)\n ORDER BY T.SEQUENCIAL_TITULO_RECEBER")
                                      .arg(chaves.isEmpty() ? QStringLiteral("-1") : chavesNumericas(chaves)));
    Q_Titulo_Destino->Open();
    lbTotalTitulo->SetCaption(FormatFloat(QStringLiteral(",0.00"), totalDestinos()));
}

void TF_Recebimento_Titulo_Conversao::FormShow()
{
    TFilter::FormShow();
    if (!m_unidade)
        m_unidade = std::make_unique<UnidadeTrabalho>(DataModule_Library->Database1, QStringLiteral("CONVERSAO_RECEBIMENTO"));
    abreOrigens();
    abreDestinos();
    const QVariant cliente = Q_Origem->IsEmpty() ? QVariant() : Q_Origem->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value();
    Label_Cliente->SetCaption(cliente.isNull() ? QString()
                                               : TextoDoValor(cliente) + QStringLiteral(" - ")
                                                     + nomeDe(QStringLiteral("SELECT MAX(razao_social) FROM NOVRA_FIN.CLIENTE WHERE codigo_cliente = :V"), cliente));
}

void TF_Recebimento_Titulo_Conversao::FormCloseQuery(bool &canClose)
{
    // Leaving any way but "&OK" leaves no new title behind.
    if (ModalResult() != mrOk && m_unidade) {
        m_unidade->desfaz();
        m_unidade.reset();
    }
    canClose = true;
}

void TF_Recebimento_Titulo_Conversao::b_exclui_origemClick()
{
    const QVariant titulo = origemAtual();
    if (titulo.isNull())
        return;
    if (MessageBox(QStringLiteral("Deseja excluir registro?"), QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    consulta(QStringLiteral("DELETE FROM NOVRA_FIN.WORK_RECEBIMENTO WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"), {{QStringLiteral("TITULO"), titulo}})
        ->ExecSQL();
    abreOrigens();
}

void TF_Recebimento_Titulo_Conversao::b_adicionaClick()
{
    const QVariant origem = origemAtual();
    if (origem.isNull())
        return;
    valor_novo_titulo = valorNovoTitulo(totalOrigem(), totalDestinos());
    const QDate emissao = Q_Origem->FieldByName(QStringLiteral("DATA"))->IsNull() ? m_tela->DataBase->Date()
                                                                                  : Q_Origem->FieldByName(QStringLiteral("DATA"))->AsDateTime().date();
    if (Detalhe->NovoRegistro(novoTituloDestino(origem, emissao, valor_novo_titulo)))
        destinos << Detalhe->Registro().chave;
    abreDestinos();
}

void TF_Recebimento_Titulo_Conversao::b_modificaClick()
{
    if (!Q_Titulo_Destino->Active() || Q_Titulo_Destino->IsEmpty())
        return;
    Detalhe->AlteraRegistro(Q_Titulo_Destino->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->Value());
    abreDestinos();
}

void TF_Recebimento_Titulo_Conversao::b_excluiClick()
{
    if (!Q_Titulo_Destino->Active() || Q_Titulo_Destino->IsEmpty())
        return;
    if (MessageBox(QStringLiteral("Deseja excluir registro?"), QStringLiteral("Confirmação"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    const QVariant chave = Q_Titulo_Destino->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->Value();
    excluiTituloDestino(chave);
    destinos.removeIf([&](const QVariant &d) { return d.toDouble() == chave.toDouble(); });
    abreDestinos();
}

void TF_Recebimento_Titulo_Conversao::b_imprimeClick()
{
    if (!Q_Titulo_Destino->Active() || Q_Titulo_Destino->IsEmpty())
        return;
    imprimeNotasPromissorias({qint64(Q_Titulo_Destino->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsFloat())});
}

void TF_Recebimento_Titulo_Conversao::B_OKClick(QObject *)
{
    if (destinos.isEmpty() && (!Q_Origem->Active() || Q_Origem->IsEmpty())) {
        MessageBox(QStringLiteral("Dados inválidos ! Processo Cancelado."), QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        return;
    }
    abreOrigens();
    if (FormatFloat(QStringLiteral(",##0.00"), totalOrigem()) != FormatFloat(QStringLiteral(",##0.00"), totalDestinos())) {
        MessageBox(mensagemTotaisConversao(), QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
        return;
    }
    {
        TWaitCursor espera;
        const QDate data = Q_Origem->FieldByName(QStringLiteral("DATA"))->IsNull() ? m_tela->DataBase->Date()
                                                                                   : Q_Origem->FieldByName(QStringLiteral("DATA"))->AsDateTime().date();
        gravaConversao(destinos, data, Q_Origem->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
        m_unidade->confirma();
    }
    m_unidade.reset();
    SetModalResult(mrOk);
}

void TF_Recebimento_Titulo_Conversao::B_CancelaClick(QObject *) { SetModalResult(mrCancel); }

// ---------------------------------------------------------------------------------------------

TF_Recebimento_Titulo_Conversao_Detalhe::TF_Recebimento_Titulo_Conversao_Detalhe(TF_Recebimento_Titulo_Conversao *dialogo)
    : TForm(dialogo), m_dialogo(dialogo)
{
    setObjectName(QStringLiteral("F_Recebimento_Titulo_Conversao_Detalhe"));
    SetCaption(QStringLiteral("Detalhes Recebimento"));
    KeyPreview = true;
    QWidget *corpo = MontaDialogo(this, ToolBar1);
    B_Grava = ToolBar1->AddButton(QStringLiteral("B_Grava"), QStringLiteral("&Grava"));
    B_Sair = ToolBar1->AddButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"));
    auto *g = new QGridLayout(corpo);
    int linha = 0;
    auto rotulo = [&](const QString &t) { g->addWidget(new TLabel(corpo, t), linha, 0); };
    auto edit = [&](const QString &r, const char *nome) {
        rotulo(r);
        auto *e = nomeado(new TEdit(corpo), nome);
        g->addWidget(e, linha++, 1);
        return e;
    };
    auto data = [&](const QString &r, const char *nome) {
        rotulo(r);
        auto *d = nomeado(new TDateTimePicker(corpo), nome);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        g->addWidget(d, linha++, 1);
        return d;
    };
    rotulo(QStringLiteral("Chave"));
    Label_Chave = nomeado(new TLabel(corpo), "Label_Chave");
    g->addWidget(Label_Chave, linha++, 1);
    DBEdit_Numero = edit(QStringLiteral("Número"), "DBEdit_Numero");
    rotulo(QStringLiteral("Cliente"));
    Label_Cliente = nomeado(new TLabel(corpo), "Label_Cliente");
    g->addWidget(Label_Cliente, linha++, 1, 1, 2);
    Label_Empenho_Rotulo = nomeado(new TLabel(corpo, QStringLiteral("Empenho")), "Label_Empenho_Rotulo");
    g->addWidget(Label_Empenho_Rotulo, linha, 0);
    DBEdit_Empenho = nomeado(new TEdit(corpo), "DBEdit_Empenho");
    g->addWidget(DBEdit_Empenho, linha, 1);
    Label_Empenho = nomeado(new TLabel(corpo), "Label_Empenho");
    g->addWidget(Label_Empenho, linha++, 2);
    rotulo(QStringLiteral("Espécie"));
    DBEdit_Especie = nomeado(new TEdit(corpo), "DBEdit_Especie");
    g->addWidget(DBEdit_Especie, linha, 1);
    Label_Especie = nomeado(new TLabel(corpo), "Label_Especie");
    g->addWidget(Label_Especie, linha++, 2);
    DBEdit_Emissao = data(QStringLiteral("Emissão"), "DBEdit_Emissao");
    DBEdit_Vencimento_Original = data(QStringLiteral("Vencimento Original"), "DBEdit_Vencimento_Original");
    DBEdit_Vencimento = data(QStringLiteral("Vencimento"), "DBEdit_Vencimento");
    DBEdit_Valor = edit(QStringLiteral("Valor"), "DBEdit_Valor");
    DBEdit_Multa = edit(QStringLiteral("Multa"), "DBEdit_Multa");
    DBEdit_Mora = edit(QStringLiteral("Mora Diária"), "DBEdit_Mora");
    DBEdit_Desconto = edit(QStringLiteral("Desconto"), "DBEdit_Desconto");
    DBEdit_Despesas = edit(QStringLiteral("Despesas"), "DBEdit_Despesas");
    DBEdit_Numero_Banco = edit(QStringLiteral("Nº Título Banco"), "DBEdit_Numero_Banco");
    DBEdit_Observacao = edit(QStringLiteral("Observação"), "DBEdit_Observacao");
    rotulo(QStringLiteral("Origem"));
    Label_Origem = nomeado(new TLabel(corpo), "Label_Origem");
    g->addWidget(Label_Origem, linha++, 1);
    g->setColumnStretch(2, 1);
    B_Grava->OnClick = [this](QObject *) {
        if (B_GravaClick())
            SetModalResult(mrOk);
    };
    B_Sair->OnClick = [this](QObject *) { SetModalResult(mrCancel); };
    DBEdit_Especie->OnExit = [this](QObject *) {
        Label_Especie->SetCaption(nomeDe(QStringLiteral("SELECT MAX(Descricao) FROM NOVRA_FIN.ESPECIE_TITULO WHERE Codigo_Especie = :V"),
                                         DBEdit_Especie->Text().trimmed()));
    };
    DBEdit_Empenho->OnExit = [this](QObject *) {
        Label_Empenho->SetCaption(nomeDe(QStringLiteral("SELECT MAX(descricao) FROM NOVRA_GER.EMPENHO WHERE codigo_empenho = :V"),
                                         DBEdit_Empenho->Text().trimmed().isEmpty() ? QVariant() : QVariant(DBEdit_Empenho->Text().trimmed().toDouble())));
    };
    DBEdit_Vencimento_Original->OnExit = [this](QObject *) {
        if (m_novo)
            DBEdit_Vencimento->SetDate(DBEdit_Vencimento_Original->Date());
    };
}

bool TF_Recebimento_Titulo_Conversao_Detalhe::NovoRegistro(const TituloDestino &t)
{
    m_novo = true;
    m_titulo = t;
    Tag = 0;
    ShowModal();
    return Tag == 1;
}

bool TF_Recebimento_Titulo_Conversao_Detalhe::AlteraRegistro(const QVariant &chave)
{
    m_novo = false;
    m_titulo = leTituloDestino(chave);
    Tag = 0;
    ShowModal();
    return Tag == 1;
}

void TF_Recebimento_Titulo_Conversao_Detalhe::FormShow()
{
    TForm::FormShow();
    plano_contas_unificado = ValorConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    Label_Empenho_Rotulo->SetCaption(plano_contas_unificado != 0 ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    mostra();
}

void TF_Recebimento_Titulo_Conversao_Detalhe::mostra()
{
    Label_Chave->SetCaption(TextoDoValor(m_titulo.chave));
    DBEdit_Numero->SetText(m_titulo.numero);
    Label_Cliente->SetCaption(nomeDe(QStringLiteral("SELECT MAX(razao_social) FROM NOVRA_FIN.CLIENTE WHERE codigo_cliente = :V"), m_titulo.cliente));
    DBEdit_Empenho->SetText(TextoDoValor(m_titulo.empenho));
    DBEdit_Especie->SetText(m_titulo.especie);
    const QDate hoje = m_dialogo->Tela()->DataBase->Date();
    DBEdit_Emissao->SetDate(m_titulo.emissao.isValid() ? m_titulo.emissao : hoje);
    DBEdit_Vencimento_Original->SetDate(m_titulo.vencimentoOriginal.isValid() ? m_titulo.vencimentoOriginal : hoje);
    DBEdit_Vencimento->SetDate(m_titulo.vencimento.isValid() ? m_titulo.vencimento : hoje);
    DBEdit_Valor->SetText(valorTexto(m_titulo.valor));
    DBEdit_Multa->SetText(valorTexto(m_titulo.multa));
    DBEdit_Mora->SetText(FormatFloat(QStringLiteral("0.0000"), m_titulo.mora));
    DBEdit_Desconto->SetText(valorTexto(m_titulo.desconto));
    DBEdit_Despesas->SetText(valorTexto(m_titulo.despesas));
    DBEdit_Numero_Banco->SetText(m_titulo.numeroBanco);
    DBEdit_Observacao->SetText(m_titulo.observacao);
    Label_Origem->SetCaption(QStringLiteral("D"));
    DBEdit_Especie->OnExit(DBEdit_Especie);
    DBEdit_Empenho->OnExit(DBEdit_Empenho);
}

void TF_Recebimento_Titulo_Conversao_Detalhe::le()
{
    m_titulo.numero = DBEdit_Numero->Text().trimmed();
    m_titulo.empenho = DBEdit_Empenho->Text().trimmed().isEmpty() ? QVariant() : QVariant(DBEdit_Empenho->Text().trimmed().toDouble());
    m_titulo.especie = DBEdit_Especie->Text().trimmed();
    m_titulo.emissao = DBEdit_Emissao->Date();
    m_titulo.vencimentoOriginal = DBEdit_Vencimento_Original->Date();
    m_titulo.vencimento = DBEdit_Vencimento->Date();
    m_titulo.valor = valorDe(DBEdit_Valor->Text());
    m_titulo.multa = valorDe(DBEdit_Multa->Text());
    m_titulo.mora = valorDe(DBEdit_Mora->Text());
    m_titulo.desconto = valorDe(DBEdit_Desconto->Text());
    m_titulo.despesas = valorDe(DBEdit_Despesas->Text());
    m_titulo.numeroBanco = DBEdit_Numero_Banco->Text();
    m_titulo.observacao = DBEdit_Observacao->Text();
}

bool TF_Recebimento_Titulo_Conversao_Detalhe::B_GravaClick()
{
    ClearFocus();
    le();
    const QString recusa = empenhoRecusado(m_titulo.empenho, m_titulo.empresa);
    if (!recusa.isEmpty()) {
        MessageBox(recusa, QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        DBEdit_Empenho->setFocus();
        return false;
    }
    {
        TWaitCursor espera;
        gravaTituloDestino(m_titulo, m_novo);
    }
    m_novo = false;
    Tag = 1;
    return true;
}

void AbreDialogoConversao(TF_Recebimento_Titulo *tela)
{
    auto *dialogo = CreateForm<TF_Recebimento_Titulo_Conversao>(tela, tela);
    dialogo->ShowModal();
    delete dialogo;
}
