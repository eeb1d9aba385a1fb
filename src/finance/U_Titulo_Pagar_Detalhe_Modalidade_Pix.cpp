// PIX keys of the modality form: the Itaú, Bradesco (CNAB 240), Sofisa and Banrisul pages each
// have a key-type choice and a key control on the same columns; one family of handlers serves all.
#include "finance/U_Titulo_Pagar_Detalhe_Modalidade.h"

#include "db/DatabaseError.h"
#include "module/U_NOVRA_Controles.h"
#include "vcl/Dialogs.h"

#include <QKeyEvent>

namespace {

struct TLugarPix {
    const char *tipo;
    const char *chave;
    bool limpaNaTroca;  // Itaú empties the key whenever the type changes
};

const TLugarPix lugaresPix[] = {
    {"cxTipoChave", "memoChave", true},
    {"cxDBRG_tipo_chave_pix", "DBM_chave_pix", false},
    {"ckb_Sofisa_tipo_chave_pix", "edt_Sofisa_chave_pix", false},
    {"ckb_Banrisul_tipo_chave_pix", "edt_Banrisul_chave_pix", false},
};

const TLugarPix *lugarDaChave(const QString &chave)
{
    for (const TLugarPix &l : lugaresPix)
        if (chave == QLatin1String(l.chave))
            return &l;
    return nullptr;
}

QString textoDe(QWidget *w)
{
    if (auto *m = qobject_cast<TCustomMemo *>(w))
        return m->Text();
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    return QString();
}

// The key control takes a new text as the user's own change, so the column follows it.
void poeTexto(QWidget *w, const QString &t)
{
    if (auto *m = qobject_cast<TCustomMemo *>(w)) {
        m->SetText(t);
        m->moveCursor(QTextCursor::End);
    } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
        e->setText(t);
        e->end(false);
    }
}

void gravaTexto(QWidget *w)
{
    if (auto *m = qobject_cast<TDBMemo *>(w))
        m->DataLink.UpdateRecord();
    else if (auto *e = qobject_cast<TDBEdit *>(w))
        e->DataLink.UpdateRecord();
}

const QString codigoTelefone = QStringLiteral("01"), codigoEmail = QStringLiteral("02"), codigoCpfCnpj = QStringLiteral("03");

QString codigoDoIndice(int indice)
{
    return indice >= 0 && indice <= 4 ? QStringLiteral("0%1").arg(indice + 1) : QString();
}

void erroChave(const QString &texto) { MessageBox(texto, QStringLiteral("Erro"), MB_OK | MB_ICONERROR); }

// The leaving checks of a key of that type; false after the message.
bool confereChave(const QString &tipo, const QString &chave)
{
    const QString t = chave.trimmed();
    if (tipo == codigoEmail && !t.isEmpty() && !t.contains(QLatin1Char('@'))) {
        erroChave(QStringLiteral("O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar."));
        return false;
    }
    if (tipo == codigoCpfCnpj && !t.isEmpty() && t.length() != 11 && t.length() != 14) {
        erroChave(QStringLiteral("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar."));
        return false;
    }
    return true;
}

const char *const propLimite = "limiteChavePix";
const char *const propFiltro = "filtroChavePix";

// The key type's length limit on what the user types; a key set by code or kept over a type
// change stays whole (the save refuses it). Runs after the form's key handling.
class TLimiteChave : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto *ke = static_cast<QKeyEvent *>(e);
        const int limite = o->property(propLimite).toInt();
        if (limite <= 0 || ke->text().isEmpty() || !ke->text()[0].isPrint() || (ke->modifiers() & Qt::ControlModifier))
            return false;
        int usados = 0;
        if (auto *m = qobject_cast<QPlainTextEdit *>(o))
            usados = m->toPlainText().length() - m->textCursor().selectedText().length();
        else if (auto *l = qobject_cast<QLineEdit *>(o))
            usados = l->text().length() - l->selectedText().length();
        return usados + ke->text().length() > limite;
    }
};

}  // namespace

int TF_Titulo_Pagar_Detalhe_Modalidade::LimiteChavePix(int indice)
{
    static const int limites[] = {14, 77, 14, 36, 36};
    return indice >= 0 && indice < 5 ? limites[indice] : 36;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::montaPix()
{
    for (const TLugarPix &l : lugaresPix) {
        auto *tipo = Controle<TDBRadioGroup>(QString::fromLatin1(l.tipo));
        QWidget *chave = Controle(QString::fromLatin1(l.chave));
        if (!tipo || !chave)
            continue;
        const QString nomeTipo = QString::fromLatin1(l.tipo), nomeChave = QString::fromLatin1(l.chave);
        // The group's own click writes the column first.
        auto proprio = tipo->OnClick;
        tipo->OnClick = [this, proprio, nomeTipo](QObject *s) {
            if (proprio)
                proprio(s);
            TipoChavePixChange(nomeTipo);
            if (nomeTipo == QLatin1String("ckb_Banrisul_tipo_chave_pix"))
                ckb_Banrisul_tipo_chave_pixClick();
        };
        auto *eventos = controlEvents(chave);
        eventos->OnKeyPress = [this, nomeChave](QObject *, QChar &key) { ChavePixKeyPress(nomeChave, key); };
        eventos->OnExit = [this, nomeChave](QObject *) { ChavePixExit(nomeChave); };
        limitaChave(l.chave, LimiteChavePix(tipo->ItemIndex()));
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::limitaChave(const char *nome, int limite)
{
    if (QWidget *chave = Controle(QString::fromLatin1(nome))) {
        chave->setProperty(propLimite, limite);
        if (!chave->property(propFiltro).toBool()) {
            chave->installEventFilter(new TLimiteChave(chave));
            chave->setProperty(propFiltro, true);
        }
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::TipoChavePixChange(const QString &nomeTipo)
{
    auto *tipo = Controle<TDBRadioGroup>(nomeTipo);
    for (const TLugarPix &l : lugaresPix) {
        if (nomeTipo != QLatin1String(l.tipo) || !tipo)
            continue;
        limitaChave(l.chave, LimiteChavePix(tipo->ItemIndex()));
        if (l.limpaNaTroca)
            if (QWidget *chave = Controle(QString::fromLatin1(l.chave))) {
                poeTexto(chave, QString());
                gravaTexto(chave);
            }
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ChavePixKeyPress(const QString &nomeChave, QChar &key)
{
    const TLugarPix *l = lugarDaChave(nomeChave);
    auto *tipo = l ? Controle<TDBRadioGroup>(QString::fromLatin1(l->tipo)) : nullptr;
    QWidget *chave = Controle(nomeChave);
    if (!tipo || !chave)
        return;
    const QString codigo = codigoDoIndice(tipo->ItemIndex());
    if (codigo != codigoTelefone && codigo != codigoCpfCnpj)
        return;
    if (codigo == codigoTelefone) {
        // A telephone is stored with the country code: it is added once the first digit is there.
        const QString texto = textoDe(chave);
        if (texto.length() == 1 && texto[0].isDigit() && texto[0].unicode() < 128)
            poeTexto(chave, QStringLiteral("+55") + texto);
    }
    const bool digito = key >= QLatin1Char('0') && key <= QLatin1Char('9');
    if (!digito && key != QChar(8))
        key = QChar();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ChavePixExit(const QString &nomeChave)
{
    const TLugarPix *l = lugarDaChave(nomeChave);
    auto *tipo = l ? Controle<TDBRadioGroup>(QString::fromLatin1(l->tipo)) : nullptr;
    QWidget *chave = Controle(nomeChave);
    if (!tipo || !chave)
        return;
    if (!confereChave(codigoDoIndice(tipo->ItemIndex()), textoDe(chave))) {
        chave->setFocus();
        Abort();
    }
    const QString maiusculo = textoDe(chave).toUpper();
    if (maiusculo != textoDe(chave)) {
        poeTexto(chave, maiusculo);
        gravaTexto(chave);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ckb_Banrisul_tipo_chave_pixClick()
{
    auto *tipo = Controle<TDBRadioGroup>(QStringLiteral("ckb_Banrisul_tipo_chave_pix"));
    if (!tipo)
        return;
    const int i = tipo->ItemIndex();
    // Bank data instead of a key: the favoured's account is typed on the page.
    const bool dadosBancarios = !tipo->isEnabled() || i < 0 || i > 3;
    for (const char *nome : {"edtBanrisulBancoFornecedor", "dbAgFornBanrisul", "dbDigAgFornBanrisul", "dbCcFornBanrisul", "dbDigCcFornBanrisul"})
        if (QWidget *w = Controle(QString::fromLatin1(nome)))
            HabilitaCampo(w, dadosBancarios);
    if (QWidget *b = Controle(QStringLiteral("btnBanrisulBancoFornecedor")))
        b->setEnabled(dadosBancarios);
}

bool TF_Titulo_Pagar_Detalhe_Modalidade::VerificaChavePix()
{
    // Run on saving and before the key goes to the supplier: the columns, whichever page holds them.
    TDataSet *ds = MainTable;
    if (!ds || !ds->Active())
        return true;
    const QString tipo = ds->FieldByName(QStringLiteral("TIPO_CHAVE"))->AsString();
    const QString chave = ds->FieldByName(QStringLiteral("CHAVE_PIX"))->AsString();
    if (!confereChave(tipo, chave))
        return false;
    // A key kept over a type change may be longer than the new type allows; the bank would refuse it.
    const int indice = tipo.isEmpty() ? -1 : tipo.toInt() - 1;
    const int limite = LimiteChavePix(indice);
    if (chave.trimmed().length() > limite) {
        erroChave(QStringLiteral("A Chave PIX tem mais de %1 caracteres, o limite do Tipo Chave escolhido!\r\nFavor verificar.").arg(limite));
        return false;
    }
    return true;
}
