// The titles of a VAT-withholding receipt, the same on both servers: their numbers in the order
// the titles were made, a title without a number left out, Null for a receipt without titles.
#include "BothServers.h"

namespace {

// Receipt 31 covers titles 72, 70 and 71 (71 without a number, 73 blank); receipt 32 covers none;
// title 74 belongs to no receipt.
const std::vector<const char *> kTitulos = {
    "INSERT INTO NOVRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, VALOR, NUMERO_TITULO, ID_RELACIONAMENTO_RETENCAO_IVA) "
    "VALUES (72, 1, 300, 'FAT-12', 31)",
    "INSERT INTO NOVRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, VALOR, NUMERO_TITULO, ID_RELACIONAMENTO_RETENCAO_IVA) "
    "VALUES (70, 1, 100, 'FAT-10', 31)",
    "INSERT INTO NOVRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, VALOR, ID_RELACIONAMENTO_RETENCAO_IVA) VALUES (71, 1, 200, 31)",
    "INSERT INTO NOVRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, VALOR, NUMERO_TITULO, ID_RELACIONAMENTO_RETENCAO_IVA) "
    "VALUES (73, 1, 50, '  ', 31)",
    "INSERT INTO NOVRA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, VALOR, NUMERO_TITULO) VALUES (74, 1, 80, 'FAT-14')",
    "INSERT INTO NOVRA_FIS.COMPROVANTE_RETENCAO_IVA (ID_RELACIONAMENTO_RETENCAO_IVA, CODIGO_EMPRESA, VALOR_TOTAL_RETENCAO) VALUES (31, 1, 12)",
    "INSERT INTO NOVRA_FIS.COMPROVANTE_RETENCAO_IVA (ID_RELACIONAMENTO_RETENCAO_IVA, CODIGO_EMPRESA, VALOR_TOTAL_RETENCAO) VALUES (32, 1, 0)",
};

class ServerFunctionsRetencaoIva : public pgfuncs::BothServers {
protected:
    std::vector<const char *> rows() const override { return kTitulos; }
};

TEST_F(ServerFunctionsRetencaoIva, TheTitlesOfAReceiptAreTheSameOnBothServers)
{
    expectSameOnBoth({
        {nullptr, "NOVRA_FIS.PKG_COMPROVANTE_RETENCAO_IVA.RETORNA_TITULOS_COMPROVANTE(31)", QStringLiteral("FAT-10, FAT-12")},
        {nullptr, "NOVRA_FIS.PKG_COMPROVANTE_RETENCAO_IVA.RETORNA_TITULOS_COMPROVANTE(32)", QVariant()},
        {nullptr, "NOVRA_FIS.PKG_COMPROVANTE_RETENCAO_IVA.RETORNA_TITULOS_COMPROVANTE(NULL)", QVariant()},
    });
}

}  // namespace
