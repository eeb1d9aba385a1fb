// The receivable title editor's "Boleto" tab: the title's stored slips and the actions on them
// (view, e-mail, a new slip), each after the checks that keep a slip in step with the title
// (receipts, a value changed by an instruction after the slip, an invoice not authorised).
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe_Interno.h"

#include "Classes/GBBoleto/ConsultaTituloBoleto.h"
#include "Classes/GBBoleto/U_EdocImpressaoBoleto.h"
#include "Classes/GBBoleto/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "db/Database.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"
#include "db/DatabaseError.h"
#include "framework/UnidadeTrabalho.h"
#include "module/DataModule_Library.h"
#include "framework/U_Notify_Form.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "module/U_NOVRA_Fiscal.h"
#include "vcl/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QVBoxLayout>

using namespace detalhe_receber;

namespace {

const QString kInformacao = QStringLiteral(".:: Informação ::.");

// Used for refusals after which the handler simply returns. Refusals that must also stop a calling
// method show their own MessageBox and then call Abort().
void informa(const QString &texto) { MessageBox(texto, kInformacao, MB_OK | MB_ICONINFORMATION); }

}  // namespace

// Builds the tab's datasets, buttons and grid without reading any data. AbreTitulo opens the slip
// list and the sales parameters; the three check queries are run by the button handlers when they
// need an answer. This has to run before the methods below, which use the pointers it fills
// without testing them.
void TF_Titulo_Receber_Novo_Detalhe::criaBoleto()
{
    TabBoleto = new TTabSheet(PageControl1, QStringLiteral("Boleto"));
    TabBoleto->setObjectName(QStringLiteral("TabBoleto"));
    // Newest slip first, with the key deciding between slips of the same DATA_CRIACAO.
    // btnEnviaClick relies on this order: it takes the first row as the slip to send.
    qryTituloReceberBoleto = CriaConsulta(this, QStringLiteral("qryTituloReceberBoleto"), QStringLiteral(
        "SELECT /*PRG# 4050*/ ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, BOLETO_IMPRESSO, NOME_ARQUIVO, USUARIO_CRIACAO, DATA_CRIACAO, ORIGEM,\n"
        "       DECODE(ORIGEM, 'A', 'Faturamento', 'Manual') DESCRICAO_ORIGEM, VALOR_BOLETO, JUSTIFICATIVA\n"
        "  FROM NOVRA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER\n"
        " ORDER BY DATA_CRIACAO DESC, ID_TITULO_RECEBER_BOLETO DESC"));
    qryTituloReceberBoleto->AfterOpen = [](TDataSet *d) { d->FieldByName(QStringLiteral("VALOR_BOLETO"))->DisplayFormat = QStringLiteral(",0.00"); };
    DS_TituloReceberBoleto = new TDataSource(this);
    DS_TituloReceberBoleto->SetDataSet(qryTituloReceberBoleto);
    // Finds the parameters through the title's own company. The inner join gives no row when that
    // company has no parameters, so readers test IsEmpty() first. btnNovoBoletoClick reads
    // DESCONTO_ABATIMENTO_BOLETO as Fields(0), so it must stay the first column.
    Q_ParametrosVenda = CriaConsulta(this, QStringLiteral("Q_ParametrosVenda"), QStringLiteral(
        "SELECT P.DESCONTO_ABATIMENTO_BOLETO, P.CODIGO_INSTRUCAO_CANCELAMENTO FROM NOVRA_FIN.TITULO_RECEBER T\n"
        "  JOIN NOVRA_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER"));
    // A row means that an instruction of the value kind, one that also updates the title, is
    // recorded for a title with a stored slip. The EXISTS lets a title without any slip pass, so
    // its first slip can still be made after such an instruction.
    Q_InstrucaoValor = CriaConsulta(this, QStringLiteral("Q_InstrucaoValor"), QStringLiteral(
        "SELECT /*PRG# 4050*/ I.SEQUENCIAL_INSTRUCAO_RECEBER FROM NOVRA_FIN.INSTRUCAO_TITULO I\n"
        "  JOIN NOVRA_FIN.INSTRUCAO_COBRANCA C ON C.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA\n"
        " WHERE I.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER AND UPPER(C.CAMPO_MODIFICACAO) = 'V' AND UPPER(C.TIPO_COMPLEMENTO) = 'N'\n"
        "   AND NVL(C.ATUALIZA_TITULO, 0) = 1\n"
        "   AND EXISTS (SELECT 1 FROM NOVRA_FIN.TITULO_RECEBER_BOLETO B WHERE B.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_RECEBER)"));
    // A row means that this title is itself the destination of a conversion with origin 'B';
    // BoletoComplementarOuSubstituto then refuses to start another one from it.
    Q_VerficaConversao = CriaConsulta(this, QStringLiteral("Q_VerficaConversao"), QStringLiteral(
        "SELECT /*PRG# 4050*/ SEQUENCIAL_ITEM_CONVERSAO FROM NOVRA_FIN.ITEM_CONVERSAO_RECEBER\n"
        " WHERE SEQUENCIAL_TITULO_DESTINO = :SEQUENCIAL_TITULO_RECEBER AND ORIGEM = 'B'"));
    // A select from DUAL without a condition gives exactly one row, which is why the result is
    // read later without an IsEmpty() test.
    Q_RetiradaBanco = CriaConsulta(this, QStringLiteral("Q_RetiradaBanco"), QStringLiteral(
        "SELECT /*PRG# 4050*/ NOVRA_FIN.PKG_TITULO_RECEBER.POSSUI_RETIRADA_BANCO(:SEQUENCIAL_TITULO_RECEBER) POSSUI_RETIRADA_BANCO FROM DUAL"));

    auto *g = new QVBoxLayout(TabBoleto);
    pnlBoletoBotao = new TPanel(TabBoleto);
    pnlBoletoBotao->setObjectName(QStringLiteral("pnlBoletoBotao"));
    auto *l = new QHBoxLayout(pnlBoletoBotao);
    l->setContentsMargins(0, 0, 0, 0);
    // Creates a button, names it and adds it to the row, so the order of the calls below is the
    // order on screen. The click handler copies the member pointer because it outlives this
    // function, while the layout and panel are used by reference during construction alone.
    auto botao = [&](const char *nome, const char *texto, void (TF_Titulo_Receber_Novo_Detalhe::*acao)(QObject *)) {
        auto *b = new TSpeedButton(pnlBoletoBotao, QString::fromUtf8(texto));
        b->setObjectName(QString::fromLatin1(nome));
        b->OnClick = [this, acao](QObject *s) { (this->*acao)(s); };
        l->addWidget(b);
        return b;
    };
    btnVisualizaBoleto = botao("btnVisualizaBoleto", "Visualiza", &TF_Titulo_Receber_Novo_Detalhe::btnVisualizaBoletoClick);
    btnEnvia = botao("btnEnvia", "Envia", &TF_Titulo_Receber_Novo_Detalhe::btnEnviaClick);
    btnNovoBoleto = botao("btnNovoBoleto", "Atualizar", &TF_Titulo_Receber_Novo_Detalhe::btnNovoBoletoClick);
    btnComplementar = botao("btnComplementar", "Complementar", &TF_Titulo_Receber_Novo_Detalhe::btnComplementarClick);
    btnSubstituirBoleto = botao("btnSubstituirBoleto", "Substituir", &TF_Titulo_Receber_Novo_Detalhe::btnSubstituirBoletoClick);
    l->addStretch(1);
    g->addWidget(pnlBoletoBotao);
    grdBoleto = new TDBGrid(TabBoleto);
    grdBoleto->setObjectName(QStringLiteral("grdBoleto"));
    grdBoleto->SetDataSource(DS_TituloReceberBoleto);
    grdBoleto->SetReadOnly(true);
    grdBoleto->AddColumn(QStringLiteral("DESCRICAO_ORIGEM"), QStringLiteral("Origem"), 90);
    grdBoleto->AddColumn(QStringLiteral("DATA_CRIACAO"), QStringLiteral("Criação"), 120);
    grdBoleto->AddColumn(QStringLiteral("USUARIO_CRIACAO"), QStringLiteral("Usuário"), 90);
    grdBoleto->AddColumn(QStringLiteral("VALOR_BOLETO"), QStringLiteral("Valor Boleto"), 90);
    grdBoleto->AddColumn(QStringLiteral("JUSTIFICATIVA"), QStringLiteral("Justificativa"), 300);
    g->addWidget(grdBoleto, 1);
}

// Gives callers the tab's buttons as one group. The pointers are set by criaBoleto, and the order
// here is not the order on screen.
std::vector<TSpeedButton *> TF_Titulo_Receber_Novo_Detalhe::BotoesBoleto() const
{
    return {btnVisualizaBoleto, btnEnvia, btnNovoBoleto, btnSubstituirBoleto, btnComplementar};
}

// Stores the key that the tab's checks and actions work on, then loads the slip list and the
// parameters for it. Run it before any handler when the title changes: a dataset still open from
// the previous title would otherwise answer for the new one.
void TF_Titulo_Receber_Novo_Detalhe::AbreTitulo(double sequencialTitulo)
{
    SequencialTitulo = sequencialTitulo;
    for (TQuery *q : {qryTituloReceberBoleto, Q_ParametrosVenda})
        reabre(q, {{QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), sequencialTitulo}});
}

// A supplier-finance authorisation keeps the slip as it is: it can be seen and sent, nothing more.
void TF_Titulo_Receber_Novo_Detalhe::BloqueiaBoletoAutorizado()
{
    if (!MainTable || !MainTable->Active() || campo(MainTable, "SUPPLIER_CODIGO_AUTORIZACAO")->IsNull())
        return;
    // The whole panel is disabled first and the two permitted buttons are enabled afterwards; in
    // the other order they would end up disabled too. Nothing here enables the rest again, so that
    // is left to the caller's side.
    HabilitaControles(pnlBoletoBotao, false);
    btnVisualizaBoleto->setEnabled(true);
    btnEnvia->setEnabled(true);
}

// A gate for the actions below: it returns quietly when the title is linked to no electronic
// invoice or when the invoice's situation is 'A'. Otherwise it warns and raises through Abort(),
// so the calling handler goes no further and needs no result to test.
void TF_Titulo_Receber_Novo_Detalhe::VerificaSituacaoNota(double p_sequencial_titulo_receber)
{
    auto q = NovaConsulta(QStringLiteral(
        "SELECT /*PRG# 4050*/ NF.SITUACAO, NF.NUMERO_DOCUMENTO FROM NOVRA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
        "  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA\n"
        "  JOIN NOVRA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL\n"
        " WHERE R.SEQUENCIAL_TITULO_RECEBER = :TITULO"));
    q->ParamByName(QStringLiteral("TITULO"))->SetAsFloat(p_sequencial_titulo_receber);
    q->Open();
    // Columns are read by position: 0 is SITUACAO and 1 is NUMERO_DOCUMENTO, the number quoted in
    // the warning. Changing the select list means changing both indexes.
    if (q->IsEmpty() || q->Fields(0)->AsString() == QLatin1String("A"))
        return;
    MessageBox(QStringLiteral("Só é possível visualizar o boleto se a Nota Fiscal ") + q->Fields(1)->AsString()
                   + QStringLiteral(" estiver Autorizada! Por favor, verifique!"),
               QStringLiteral(".:: Atenção ::."), MB_OK | MB_ICONWARNING);
    Abort();
}

// Opens the receipt history on first use, so the check works even if the history was not loaded
// before. A dataset that is already open is not read again; the answer is as recent as its last
// opening.
bool TF_Titulo_Receber_Novo_Detalhe::PossuiRecebimento()
{
    if (!Q_Baixa->Active())
        AbreHistorico(SequencialTitulo);
    return !Q_Baixa->IsEmpty();
}

// Loads the slips on demand through AbreTitulo, which also opens Q_ParametrosVenda. Handlers that
// start with this check can therefore read the parameters afterwards without opening them.
bool TF_Titulo_Receber_Novo_Detalhe::PossuiBoleto()
{
    if (!qryTituloReceberBoleto->Active())
        AbreTitulo(SequencialTitulo);
    return !qryTituloReceberBoleto->IsEmpty();
}

// Without a stored slip the action offers "Atualizar" and ends there.
void TF_Titulo_Receber_Novo_Detalhe::OfereceNovoBoleto()
{
    // Calls the handler directly instead of simulating a click, so the checks for invoice,
    // receipts and changed value still apply to a slip requested from here.
    if (MessageBox(QStringLiteral("ATENÇÃO: Não existe Boleto Gerado. Deseja gerar?"), QStringLiteral(".:: Atenção ::."), MB_YESNO | MB_ICONWARNING) == IDYES)
        btnNovoBoletoClick(btnNovoBoleto);
}

void TF_Titulo_Receber_Novo_Detalhe::btnVisualizaBoletoClick(QObject *)
{
    // The handler tests the button's state itself, so a call from code obeys the same lock as a
    // click, for example after BloqueiaBoletoAutorizado.
    if (!btnVisualizaBoleto->isEnabled())
        return;
    if (!PossuiBoleto()) {
        OfereceNovoBoleto();
        return;
    }
    // Checked after the slip's existence, because the path that offers a new slip makes this same
    // invoice check inside btnNovoBoletoClick.
    VerificaSituacaoNota(SequencialTitulo);
    std::unique_ptr<TF_eDocImpressaoBoleto> engine(CreateForm<TF_eDocImpressaoBoleto>(this));
    // The company is read from the title's row in the database and not from MainTable, so the slip
    // can be shown even when that dataset is closed.
    engine->Empresa = numero(BuscaValor(QStringLiteral("NOVRA_FIN.TITULO_RECEBER"), QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("SEQUENCIAL_TITULO_RECEBER"),
                                        QString(), SequencialTitulo));
    engine->ImprimeBoletoGerado(SequencialTitulo, true);
}

// Goes from the cheapest refusals to the dialog: invoice, receipts, changed value, then the
// button's state. Each refusal leaves before anything is generated, and the two messages name the
// action to use instead.
void TF_Titulo_Receber_Novo_Detalhe::btnNovoBoletoClick(QObject *)
{
    // Comes before the checks because the queries below, and the dialog through the key it
    // receives, work from the database and not from the values held in the form's dataset.
    if (MainTable && MainTable->Active())
        GravaTituloAntes(false);
    VerificaSituacaoNota(SequencialTitulo);
    if (PossuiRecebimento()) {
        informa(QStringLiteral("Operação não permitida porque o título já possui histórico de recebimento. Por favor utilize a opção Complementar!"));
        return;
    }
    reabre(Q_InstrucaoValor, {{QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), SequencialTitulo}});
    if (!Q_InstrucaoValor->IsEmpty()) {
        informa(QStringLiteral("Operação não permitida porque o valor original do título já foi modificado. Por favor utilize a opção Substituir ou "
                               "Complementar!"));
        return;
    }
    // Tested after the two messages, so someone arriving through OfereceNovoBoleto with this
    // button disabled still learns about receipts or a changed value before the handler ends.
    if (!btnNovoBoleto->isEnabled())
        return;
    // The account is the first one present among the title's correspondent account, the title's
    // own account and its bank's account. With the first two null and the bank pointing to account
    // 7, account 7 is used. Number 1234 with digit 5 gives CONTA "1234-5". The left joins keep the
    // title's row even if no account is found; the key is then null and CONTA is just "-".
    auto q = NovaConsulta(QStringLiteral(
        "SELECT T.ID_ESPECIE_COBRANCA, NVL(T.SEQ_CONTA_CORRESPONDENTE, T.SEQUENCIAL_CONTA_CORRENTE) CONTA_TITULO, C.SEQUENCIAL_CONTA_CORRENTE,\n"
        "       C.NUMERO_CONTA || '-' || C.DIGITO CONTA\n"
        "  FROM NOVRA_FIN.TITULO_RECEBER T LEFT JOIN NOVRA_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO\n"
        "  LEFT JOIN NOVRA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = NVL(NVL(T.SEQ_CONTA_CORRESPONDENTE, T.SEQUENCIAL_CONTA_CORRENTE), B.SEQUENCIAL_CONTA_CORRENTE)\n"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->SetAsFloat(SequencialTitulo);
    q->Open();
    if (q->IsEmpty())
        return;
    // The last argument locks the value option when DESCONTO_ABATIMENTO_BOLETO is 1; a company
    // without a parameters row leaves it free. The list is read again only if the dialog reports a
    // new slip, so cancelling keeps the grid's current row.
    if (AbreDialogoBoletoTitulo(this, SequencialTitulo, q->FieldByName(QStringLiteral("CONTA"))->AsString(),
                                q->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->AsFloat(), q->FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->AsFloat(),
                                !Q_ParametrosVenda->IsEmpty() && Q_ParametrosVenda->Fields(0)->AsInteger() == 1)) {
        qryTituloReceberBoleto->Close();
        qryTituloReceberBoleto->Open();
    }
}

// The newest slip goes to the composer as an attachment; the file lives in a folder of its own,
// named by the title's key (never by the stored name), and goes with it when the composer closes.
void TF_Titulo_Receber_Novo_Detalhe::btnEnviaClick(QObject *)
{
    if (!btnEnvia->isEnabled())
        return;
    if (!PossuiBoleto()) {
        OfereceNovoBoleto();
        return;
    }
    if (MessageBox(QStringLiteral("Deseja Gerar Notificação para o Título Selecionado?"), QStringLiteral(".:: Confirmação ::."), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Moves to the newest slip whatever row is selected in the grid; the name and the contents
    // read below both come from this row.
    qryTituloReceberBoleto->First();
    // The X's are replaced by random characters, so two sends do not share a folder. Being
    // declared before the composer, the object is destroyed after it, and its destructor deletes
    // the folder with the file. Moving it into an inner block would remove the attachment while
    // the composer still needs it.
    QTemporaryDir pasta(QDir::temp().filePath(QStringLiteral("novra-boleto-XXXXXX")));
    if (!pasta.isValid())
        throw Exception(QStringLiteral("Não foi possível criar a pasta temporária do boleto."));
    // The slip goes under its stored name; only the name itself, so a stored path can reach no other
    // folder (a slip stored without a name goes by the title's key).
    QString nome = QFileInfo(campo(qryTituloReceberBoleto, "NOME_ARQUIVO")->AsString().trimmed()).fileName().trimmed();
    // A stored "/a/b/x.pdf" has become "x.pdf", while "/a/b/" leaves an empty name. That case and
    // the two folder names "." and ".." fall back to the key: title 12345678 gives
    // "Boleto_12345678.pdf". The 'f' format with no decimals matters, since the default format for
    // a double would give "1.23457e+07".
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String(".."))
        nome = QStringLiteral("Boleto_%1.pdf").arg(QString::number(SequencialTitulo, 'f', 0));
    const QString caminho = pasta.filePath(nome);
    {
        // The block ends the life of the QFile, which closes it and writes out its buffer. Only
        // then is the file's size taken and its path handed to the composer.
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly) || f.write(campo(qryTituloReceberBoleto, "BOLETO_IMPRESSO")->Value().toByteArray()) < 0)
            throw Exception(QStringLiteral("Não foi possível gravar o boleto em \"%1\".").arg(caminho));
    }
    TDataSet *t = MainTable;
    // Gives an empty text when there is no open title dataset, so the message variables are left
    // blank instead of the send failing on a missing record.
    auto texto = [t](const char *coluna) { return t && t->Active() ? campo(t, coluna)->AsString() : QString(); };
    auto entidade = std::make_shared<TEntidade>();
    entidade->idEntidade = texto("ID_ENTIDADE");
    // Values for the variables of the message text, taken from the editor's current record.
    // LISTA_ANEXO carries the same name as the attached file, and the due date uses DisplayText so
    // that it reads as it does on screen.
    const std::pair<const char *, QString> tags[] = {
        {"<EMPRESA_CNPJ>", texto("EMPRESA_CNPJ")},
        {"<EMPRESA_RAZAO_SOCIAL>", texto("EMPRESA_RAZAO_SOCIAL")},
        {"<EMPRESA_ENDERECO>", texto("EMPRESA_ENDERECO")},
        {"<EMPRESA_CEP>", texto("EMPRESA_CEP")},
        {"<EMPRESA_UF>", texto("EMPRESA_UF")},
        {"<EMPRESA_CIDADE>", texto("EMPRESA_CIDADE")},
        {"<LISTA_ANEXO>", nome},
        {"<CLIENTE_CNPJ>", texto("CLIENTE_CNPJ")},
        {"<CLIENTE_RAZAO_SOCIAL>", texto("RAZAO_SOCIAL_CLIENTE")},
        {"<RAZAO_SOCIAL_REPRESENTANTE>", texto("RAZAO_SOCIAL_REPRESENTANTE")},
        {"<TITULO_NUMERO_NOTA>", texto("NOTA_SAIDA")},
        {"<TITULO_DATA_VENCIMENTO>", t && t->Active() ? campo(t, "DATA_VENCIMENTO")->DisplayText() : QString()},
    };
    for (const auto &[variavel, valor] : tags)
        entidade->adicionarTag(QString::fromLatin1(variavel), valor);
    // These are not filled for the sending of a single slip, but they are still registered with an
    // empty value, so that the entity knows their names.
    for (const char *vazia : {"<CLIENTE_LISTA_ATRASADOS>", "<CLIENTE_TOTAL_ATRASADOS>", "<CLIENTE_LISTA_VENCER>", "<CLIENTE_TOTAL_VENCER>",
                              "<CLIENTE_LISTA_ABERTOS>", "<CLIENTE_TOTAL_ABERTOS>", "<CLIENTE_LIMITE_CREDITO>", "<CLIENTE_SALDO_LIMITE_CREDITO>",
                              "<DATA_REMESSA>", "<CONTA_REMESSA>", "<AGENCIA_REMESSA>", "<CLIENTE_TITULOS_VENCIMENTO_DIA>"})
        entidade->adicionarTag(QString::fromLatin1(vazia), QString());
    auto lista = std::make_shared<TListaEntidades>();
    lista->AddObject(entidade->idEntidade.toString(), entidade);

    std::unique_ptr<TF_Notify> composer(CreateForm<TF_Notify>(this));
    const double empresa = t && t->Active() ? numero(campo(t, "CODIGO_EMPRESA")->Value()) : 0;
    composer->gerenciarNotificacoes(1, QStringLiteral("NOVRA_VEN.ENTIDADE"), lista, empresa, true);
    TAnexo anexo;
    anexo.caminhoArquivo = caminho;
    anexo.nomeArquivo = nome;
    anexo.tamanhoArquivo = TNotificador::getTamanhoArquivoFormatado(caminho);
    composer->adicionarAnexo(anexo, 0);
    // The company's own text replaces subject and message only when ENVIAR_EMAIL_BOLETO is 1 and
    // the text it names exists for notification process 1. In the other cases the composer stays
    // as gerenciarNotificacoes left it. This must come after that call, which prepares the
    // composer.
    reabre(Q_Parametro, {{QStringLiteral("EMPRESA"), empresa}});
    if (!Q_Parametro->IsEmpty() && campo(Q_Parametro, "ENVIAR_EMAIL_BOLETO")->AsInteger() == 1) {
        auto a = NovaConsulta(QStringLiteral("SELECT /*PRG# 4050*/ ASSUNTO, MENSAGEM FROM NOVRA.AUTO_TEXTO WHERE ID_AUTO_TEXTO = :ID AND id_processo_notificacao = 1"));
        a->ParamByName(QStringLiteral("ID"))->SetValue(campo(Q_Parametro, "ID_AUTO_TEXTO")->Value());
        a->Open();
        if (!a->IsEmpty()) {
            composer->edtAssunto->SetText(a->FieldByName(QStringLiteral("ASSUNTO"))->AsString());
            composer->meMensagens->SetLines({a->FieldByName(QStringLiteral("MENSAGEM"))->AsString()});
        }
    }
    // Must stay modal: the call returns when the composer is closed, and the temporary folder is
    // deleted on leaving this method. A window that outlived the method would point to a file that
    // is gone.
    composer->ShowModal();
}

// "Complementar" (C) and "Substituir" (S): a title made by such a slip is no origin of another;
// a complement needs receipts and a substitute none; both need the withdrawal instruction and an
// updated value. The dialog changes the title and makes others: the form is shown again after it.
void TF_Titulo_Receber_Novo_Detalhe::BoletoComplementarOuSubstituto(const QString &processo)
{
    // "C" selects the complement and any other value the substitute; the two button handlers pass
    // "C" and "S".
    const bool complemento = processo == QLatin1String("C");
    if (!PossuiBoleto()) {
        informa(QStringLiteral("Não é permitido gerar um complemento se não foi gerado boleto! Por favor, verifique!"));
        return;
    }
    VerificaSituacaoNota(SequencialTitulo);
    reabre(Q_VerficaConversao, {{QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), SequencialTitulo}});
    if (!Q_VerficaConversao->IsEmpty()) {
        MessageBox(complemento ? QStringLiteral("Não é permitido gerar um Boleto Complementar de um Título que foi originado de um Boleto Substituto ou "
                                                "Complementar! ")
                               : QStringLiteral("Não é permitido gerar um Boleto Substituto de um Título que foi originado de um Boleto Substituto ou "
                                                "Complementar! "),
                   QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        Abort();
    }
    reabre(Q_RetiradaBanco, {{QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), SequencialTitulo}});
    // Receipts decide which of the two actions is open to a title. One with receipts can only be
    // complemented and one without can only be substituted, so each refusal points to the other
    // button.
    const bool recebido = PossuiRecebimento();
    if (complemento && !recebido) {
        informa(QStringLiteral("Operação não permitida porque o título não possui histórico de recebimento! Por favor utilize a opção Substituir!"));
        return;
    }
    if (!complemento && recebido) {
        informa(QStringLiteral("Operação não permitida porque o título já possui histórico de recebimento. Por favor utilize a opção Complementar!"));
        return;
    }
    const int retirada = campo(Q_RetiradaBanco, "POSSUI_RETIRADA_BANCO")->AsInteger();
    // With no open title dataset the value counts as 0, which fails the condition below, so the
    // dialog is never opened without a current record.
    const double atualizado = MainTable && MainTable->Active() ? campo(MainTable, "VALOR_ATUALIZADO")->AsFloat() : 0;
    // Needed just for the refusal texts, which quote the code of the missing withdrawal
    // instruction. The check itself relies on POSSUI_RETIRADA_BANCO.
    const QString instrucao = Q_ParametrosVenda->IsEmpty() ? QString() : campo(Q_ParametrosVenda, "CODIGO_INSTRUCAO_CANCELAMENTO")->AsString();
    if (retirada == 1 && atualizado > 0) {
        {
            // The inner block makes the guard run and the dialog be destroyed before FormShow() is
            // called below, so the form is refreshed with the dialog already gone.
            std::unique_ptr<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar> dialogo(CreateForm<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar>(this));
            // The dialog starts as a complement ("C") by default, so the process has to be set
            // before ShowModal() for a substitute to be treated as one.
            dialogo->v_origem_processo = processo;
            // Runs however the dialog ends, an exception included, because the dialog may have
            // changed the title in the database. It brings the open value up to date in the form's
            // record.
            const auto depois = qScopeGuard([this] {
                TDataSet *ds = MainTable;
                if (!ds || !ds->Active())
                    return;
                // A field can be assigned only while the dataset is being edited; a record already
                // in edit or insert state is left in it. The change is not posted here.
                if (ds->State() == TDataSetState::dsBrowse)
                    ds->Edit();
                // The open value is computed by the database package from the title's present
                // state and not worked out in the form, so it includes what the dialog has done.
                auto q = NovaConsulta(QStringLiteral("SELECT NOVRA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(SEQUENCIAL_TITULO_RECEBER) FROM NOVRA_FIN.TITULO_RECEBER "
                                                     "WHERE SEQUENCIAL_TITULO_RECEBER = :T"));
                q->ParamByName(QStringLiteral("T"))->SetAsFloat(SequencialTitulo);
                q->Open();
                if (!q->IsEmpty())
                    campo(ds, "VALOR_ABERTO")->SetValue(q->Fields(0)->Value());
            });
            dialogo->ShowModal();
        }
        if (MainTable && MainTable->Active())
            FormShow();
        return;
    }
    // Reached when the withdrawal or the value condition failed. A complement gets one message
    // covering both causes. A substitute gets a separate one: withdrawal present and value 0 means
    // already settled, while withdrawal 0 means that the instruction is missing.
    if (complemento)
        informa(QStringLiteral("Operação não permitida! O título não possui a instrução (%1) de retirada do banco, ou já está baixado. Por favor verifique!")
                    .arg(instrucao));
    else if (retirada != 0 && atualizado == 0)
        informa(QStringLiteral("Operação não permitida porque o título já foi baixado. Por favor verifique!"));
    else if (retirada == 0)
        informa(QStringLiteral("Operação não permitida! O título não possui a instrução (%1) de retirada do banco. Por favor verifique!").arg(instrucao));
}

void TF_Titulo_Receber_Novo_Detalhe::btnComplementarClick(QObject *) { BoletoComplementarOuSubstituto(QStringLiteral("C")); }

void TF_Titulo_Receber_Novo_Detalhe::btnSubstituirBoletoClick(QObject *) { BoletoComplementarOuSubstituto(QStringLiteral("S")); }

// ---------------------------------------------------------------------------------------------
// "Serasa/PEFIN": the credit-bureau item that lists the title and its slip.

void TF_Titulo_Receber_Novo_Detalhe::criaSerasa()
{
    TabSerasa = new TTabSheet(PageControl1, QStringLiteral("Serasa/PEFIN"));
    TabSerasa->setObjectName(QStringLiteral("TabSerasa"));
    // Takes the highest item key that lists this title and shows all the titles of that item, so
    // the grid can contain titles other than the editor's. With the title in items 5 and 8, the
    // titles of item 8 are shown. The type 'B' condition applies to that chosen item; if it is of
    // another type, the grid is empty.
    Q_OrigemSerasa = CriaConsulta(this, QStringLiteral("Q_OrigemSerasa"), QStringLiteral(
        "SELECT /*PRG# 4050*/ T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_RECEBER, I.DESCRICAO DESCRICAO_INDICE, ET.CODIGO_ESPECIE, T.NUMERO_TITULO,\n"
        "       T.DATA_VENCIMENTO, T.VALOR\n"
        "  FROM NOVRA_FIN.SERASA_PEFIN_ITEM_DOCUMENTO D\n"
        "  JOIN NOVRA_FIN.SERASA_PEFIN_ITEM P ON P.ID_SERASA_PEFIN_ITEM = D.ID_SERASA_PEFIN_ITEM AND P.INDICADOR_TIPO_COMUNICADO = 'B'\n"
        "  JOIN NOVRA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = D.SEQUENCIAL_TITULO_RECEBER\n"
        "  LEFT JOIN NOVRA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE\n"
        "  LEFT JOIN NOVRA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
        " WHERE D.ID_SERASA_PEFIN_ITEM = (SELECT MAX(X.ID_SERASA_PEFIN_ITEM) FROM NOVRA_FIN.SERASA_PEFIN_ITEM_DOCUMENTO X\n"
        "                                  WHERE X.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER)\n"
        " ORDER BY T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_RECEBER"));
    Q_OrigemSerasa->AfterOpen = [](TDataSet *d) { d->FieldByName(QStringLiteral("VALOR"))->DisplayFormat = QStringLiteral(",0.00"); };
    // Unlike the origin query, this lists all the type 'B' items that contain the title. The left
    // join keeps an item that has no remittance; its closing columns are then null, and the view
    // button treats it as not closed.
    Q_BoletoSerasa = CriaConsulta(this, QStringLiteral("Q_BoletoSerasa"), QStringLiteral(
        "SELECT /*PRG# 4050*/ I.CODIGO_EMPRESA, I.DATA_EMISSAO, I.DATA_VENCIMENTO, I.VALOR_BOLETO, I.ID_ESPECIE_COBRANCA, I.ID_SERASA_PEFIN_ITEM,\n"
        "       I.SEQUENCIAL_TITULO_GERADO, I.NUMERO_TITULO, I.NUMERO_TITULO_BANCO, I.DATA_BASE, P.DATA_FECHAMENTO, P.USUARIO_FECHAMENTO, P.NUMERO_REMESSA\n"
        "  FROM NOVRA_FIN.SERASA_PEFIN_ITEM I\n"
        "  LEFT JOIN NOVRA_FIN.SERASA_PEFIN P ON P.ID_SERASA_PEFIN = I.ID_SERASA_PEFIN\n"
        " WHERE I.INDICADOR_TIPO_COMUNICADO = 'B'\n"
        "   AND I.ID_SERASA_PEFIN_ITEM IN (SELECT D.ID_SERASA_PEFIN_ITEM FROM NOVRA_FIN.SERASA_PEFIN_ITEM_DOCUMENTO D\n"
        "                                   WHERE D.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER)\n"
        " ORDER BY I.ID_SERASA_PEFIN_ITEM"));
    Q_BoletoSerasa->AfterOpen = [](TDataSet *d) { d->FieldByName(QStringLiteral("VALOR_BOLETO"))->DisplayFormat = QStringLiteral(",0.00"); };
    auto *dsOrigem = new TDataSource(this);
    dsOrigem->SetDataSet(Q_OrigemSerasa);
    DS_BoletoSerasa = new TDataSource(this);
    DS_BoletoSerasa->SetDataSet(Q_BoletoSerasa);

    auto *v = new QVBoxLayout(TabSerasa);
    v->addWidget(new TLabel(TabSerasa, QStringLiteral("Origem")));
    grdOrigemSerasa = new TDBGrid(TabSerasa);
    grdOrigemSerasa->setObjectName(QStringLiteral("grdOrigemSerasa"));
    grdOrigemSerasa->SetDataSource(dsOrigem);
    grdOrigemSerasa->SetReadOnly(true);
    const std::pair<const char *, const char *> origem[] = {{"CODIGO_EMPRESA", "Empresa"}, {"SEQUENCIAL_TITULO_RECEBER", "Chave"}, {"DESCRICAO_INDICE", "Índice"},
                                                            {"CODIGO_ESPECIE", "Espécie"}, {"NUMERO_TITULO", "Número Título"},      {"DATA_VENCIMENTO", "Vencimento"},
                                                            {"VALOR", "Valor"}};
    // Field names are plain ASCII, but captions such as "Índice" are stored as UTF-8, so the two
    // need different conversions; reading the captions as Latin-1 would garble the accents.
    for (const auto &[c, t] : origem)
        grdOrigemSerasa->AddColumn(QString::fromLatin1(c), QString::fromUtf8(t), 100);
    v->addWidget(grdOrigemSerasa, 1);
    auto *l = new QHBoxLayout;
    l->addWidget(new TLabel(TabSerasa, QStringLiteral("Boleto Destino")));
    btnVisualizaBoletoSerasa = new TSpeedButton(TabSerasa, QStringLiteral("Visualiza"));
    btnVisualizaBoletoSerasa->setObjectName(QStringLiteral("btnVisualizaBoletoSerasa"));
    btnVisualizaBoletoSerasa->OnClick = [this](QObject *s) { btnVisualizaBoletoSerasaClick(s); };
    l->addWidget(btnVisualizaBoletoSerasa);
    l->addStretch(1);
    v->addLayout(l);
    grdBoletoSerasa = new TDBGrid(TabSerasa);
    grdBoletoSerasa->setObjectName(QStringLiteral("grdBoletoSerasa"));
    grdBoletoSerasa->SetDataSource(DS_BoletoSerasa);
    grdBoletoSerasa->SetReadOnly(true);
    const std::pair<const char *, const char *> destino[] = {{"CODIGO_EMPRESA", "Empresa"}, {"NUMERO_TITULO", "Número Título"},
                                                             {"NUMERO_TITULO_BANCO", "Número Título Banco"}, {"DATA_EMISSAO", "Emissão"},
                                                             {"DATA_VENCIMENTO", "Vencimento"}, {"VALOR_BOLETO", "Valor"}};
    for (const auto &[c, t] : destino)
        grdBoletoSerasa->AddColumn(QString::fromLatin1(c), QString::fromUtf8(t), 110);
    v->addWidget(grdBoletoSerasa, 1);
}

// Uses the key stored by AbreTitulo, so that has to run first for the title being shown. The view
// button follows the result: without a type 'B' item there is nothing to generate.
void TF_Titulo_Receber_Novo_Detalhe::AbreSerasa()
{
    for (TQuery *q : {Q_OrigemSerasa, Q_BoletoSerasa})
        reabre(q, {{QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), SequencialTitulo}});
    btnVisualizaBoletoSerasa->setEnabled(!Q_BoletoSerasa->IsEmpty());
}

// The item's slip is made on a title of its own, which goes again with the item's link once the
// slip is stored in the item; all of it in one transaction, so a failure (the slip engine's
// refusal included) leaves no title and the link as it was.
void TF_Titulo_Receber_Novo_Detalhe::btnVisualizaBoletoSerasaClick(QObject *)
{
    if (!btnVisualizaBoletoSerasa->isEnabled() || !Q_BoletoSerasa->Active() || Q_BoletoSerasa->IsEmpty())
        return;
    TDataSet *b = Q_BoletoSerasa;
    // The remittance counts as closed as soon as either the closing date or the closing user is
    // filled; the refusal needs both to be null.
    if (campo(b, "DATA_FECHAMENTO")->IsNull() && campo(b, "USUARIO_FECHAMENTO")->IsNull()) {
        MessageBox(QStringLiteral("Atenção! Não é possivel visualizar o boleto pois a remessa ") + campo(b, "NUMERO_REMESSA")->AsString()
                       + QStringLiteral(" ainda não foi fechada. Por favor, verifique!"),
                   QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        Abort();
    }
    // Copied before the dataset is reopened, since reopening loses the current row. The copy is
    // used to find the item again and in the final update.
    const QVariant item = campo(b, "ID_SERASA_PEFIN_ITEM")->Value();
    // Everything up to confirma() belongs to this unit of work, including the Abort() taken when
    // the item can no longer be found after the reload.
    UnidadeTrabalho unidade(DataModule_Library->Database1, QStringLiteral("SERASA_BOLETO"));
    auto gera = NovaConsulta(QStringLiteral("BEGIN :TITULO := novra_fin.pkg_serasa_pefin_item.gera_boleto_pefin(p_id_serasa_pefin_item => :ITEM); END;"));
    gera->ParamByName(QStringLiteral("ITEM"))->SetValue(item);
    // The parameter receives the function's result, and giving it a number beforehand sets its
    // type for the call. The generated key is then taken from the reloaded item row.
    gera->ParamByName(QStringLiteral("TITULO"))->SetAsFloat(0);
    gera->ExecSQL();
    // The row read earlier has no generated title yet, so the query is run again inside the same
    // transaction. Reopening returns to the first row, hence the Locate that follows; b is the
    // same dataset and so reads the located row.
    reabre(Q_BoletoSerasa, {{QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), SequencialTitulo}});
    if (!Q_BoletoSerasa->Locate(QStringLiteral("ID_SERASA_PEFIN_ITEM"), item))
        Abort();
    // Kept in a variable because it is needed twice: to select the title for the engine and, after
    // the slip is made, to delete it.
    const QVariant gerado = campo(b, "SEQUENCIAL_TITULO_GERADO")->Value();
    // GerarBoleto gets no title key among its arguments. List 10 is emptied first so that it holds
    // the generated title alone; a key left from an earlier use would otherwise remain beside it.
    LimpaClausulaIn(10);
    InsereClausulaIn(10, gerado);
    {
        // The engine lives in a block of its own and is destroyed before the generated title is
        // deleted.
        std::unique_ptr<TF_eDocImpressaoBoleto> engine(CreateForm<TF_eDocImpressaoBoleto>(this));
        engine->ID_SERASA_PEFIN_ITEM = numero(item);
        engine->Imprimir = 0;
        // The company comes from the title open in the editor, not from the generated one.
        engine->Empresa = numero(BuscaValor(QStringLiteral("NOVRA_FIN.TITULO_RECEBER"), QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("SEQUENCIAL_TITULO_RECEBER"),
                                            QString(), SequencialTitulo));
        engine->GerarBoleto(QStringLiteral("M"), QStringLiteral("N"), 0, campo(b, "DATA_BASE")->AsDateTime().date(), QString(), true, true, false);
    }
    // The title was needed just while the slip was being made. Its deletion and the clearing of
    // the item's link go together, as one without the other would leave a link to a missing title
    // or a leftover title without a link.
    auto apaga = NovaConsulta(QStringLiteral("DELETE FROM NOVRA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"));
    apaga->ParamByName(QStringLiteral("TITULO"))->SetValue(gerado);
    apaga->ExecSQL();
    auto desliga = NovaConsulta(QStringLiteral("UPDATE NOVRA_FIN.SERASA_PEFIN_ITEM SET SEQUENCIAL_TITULO_GERADO = NULL WHERE ID_SERASA_PEFIN_ITEM = :ITEM"));
    desliga->ParamByName(QStringLiteral("ITEM"))->SetValue(item);
    desliga->ExecSQL();
    unidade.confirma();
    // Read again after the commit so that the grid no longer holds the key of the deleted title;
    // the Locate then puts the user back on the item that was viewed.
    reabre(Q_BoletoSerasa, {{QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), SequencialTitulo}});
    Q_BoletoSerasa->Locate(QStringLiteral("ID_SERASA_PEFIN_ITEM"), item);
}
